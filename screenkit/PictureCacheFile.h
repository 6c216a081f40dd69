#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// The picture cache's own file of one drawn picture, used for the pictures shipped in the
// program: a small header that names the picture, then its premultiplied pixels exactly as
// drawn. Reading one is a copy at most: no image decoder and no image-format plugin is
// involved (the shipped files are compressed by the resource compiler, which decompresses
// them as they are read).
//
// Layout; every number is a little-endian unsigned 32-bit integer unless said otherwise:
//   "ZPIC"                   magic
//   version                  1
//   width, height            in pixels, each 1 to MaxSide
//   ratio                    the device pixel ratio in thousandths
//   key length               in bytes, at most MaxKeyBytes
//   key                      UTF-8, followed by zero bytes up to a multiple of 4
//   digest                   64-bit, of the pixel bytes below
//   pixels                   width x height premultiplied ARGB32 words, row after row
// and nothing after them. Anything else is not a picture file.
namespace PictureCacheFile {

inline constexpr char Suffix[] = ".zpic";
inline constexpr int MaxSide = 16384;
inline constexpr int MaxKeyBytes = 1024;

// The file of a picture drawn as image (premultiplied ARGB32) under key.
QByteArray encode(const QString &key, const QImage &image);

// The picture the bytes hold when they are a well-formed file of exactly this key, pixel
// size and ratio whose pixels match its digest; a null image otherwise. The image keeps
// the bytes as its pixels when it can, so pass them in by moving.
QImage decode(QByteArray bytes, const QString &key, QSize pixelSize, qreal devicePixelRatio);

// decode() of a file on disk or in the resources; a missing or unreadable one is null.
QImage read(const QString &file, const QString &key, QSize pixelSize, qreal devicePixelRatio);

// Writes encode() to file atomically; false when it could not be written.
bool write(const QString &file, const QString &key, const QImage &image);

} // namespace PictureCacheFile
