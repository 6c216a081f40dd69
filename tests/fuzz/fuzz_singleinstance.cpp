// What a later start hands the running game over its local socket, as the running game
// reads it: any bytes are a request or nothing, never a crash. A request read is one a
// later start could have sent: its file to import is an absolute path without NUL, and
// it travels again, encoded and read back, unchanged.
#include "FuzzCheck.h"

#include "SingleInstance.h"

#include <QDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray message(reinterpret_cast<const char *>(data), qsizetype(size));
    using Request = SingleInstance::Request;
    if (const std::optional<Request> request = Request::decoded(message)) {
        FUZZ_CHECK(message.size() <= SingleInstance::MaxRequestBytes);
        if (!request->importFile.isEmpty()) {
            FUZZ_CHECK(!QDir::isRelativePath(request->importFile));
            FUZZ_CHECK(!request->importFile.contains(QChar(0)));
        }
        const QByteArray again = request->encoded();
        if (again.size() <= SingleInstance::MaxRequestBytes)
            FUZZ_CHECK(Request::decoded(again) == request);
    }

    // The other way round: a request made of the bytes (two flags and a path) goes over
    // the socket and arrives as it was sent, whatever bytes its path holds.
    if (size > 0) {
        Request sent;
        sent.newFamily = (data[0] & 1) != 0;
        sent.grownUps = (data[0] & 2) != 0;
        const QString path = QString::fromUtf8(message.mid(1));
        if ((data[0] & 4) != 0 && !path.contains(QChar(0)) && !QDir::isRelativePath(path))
            sent.importFile = path;
        const QByteArray encoded = sent.encoded();
        if (encoded.size() <= SingleInstance::MaxRequestBytes)
            FUZZ_CHECK(Request::decoded(encoded) == sent);
    }
    return 0;
}
