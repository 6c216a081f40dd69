#pragma once

#include <QString>

// Whether a write failed for want of room. A voice program that cannot write its sound
// says so in its own words ("RIFF header not found", "made no sound"), and a failed save
// says only that it failed; asking the file system is how the adult is told the real
// cause, rather than guessing it from a message.
namespace DiskFull {

// The words a message gives the cause in.
inline constexpr char Cause[] = "the disk is full";

// True when a new file in folder cannot take a few hundred kilobytes because its file
// system has no room left or the user's quota is used up (ENOSPC or EDQUOT, at the write
// or when the data reaches the disk). Writes a hidden probe file there and removes it.
// False for any other failure, such as a folder the user may not write.
bool isFull(const QString &folder);

} // namespace DiskFull
