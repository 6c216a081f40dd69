// Word family files come from other computers: the reader must refuse anything that
// breaks the rules, with a reason, and what it accepts must be a family the game can
// write again and read back the same.
#include "FamilyArchive.h"
#include "FuzzCheck.h"
#include "Mp3Sniff.h"
#include "SpellableWord.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const FamilyArchive::ReadResult read = FamilyArchive::read(bytes);
    if (!read.family) {
        FUZZ_CHECK(!read.problem.isEmpty());
        return 0;
    }
    const FamilyArchive::Family &family = *read.family;
    FUZZ_CHECK(FamilyArchive::problem(family).isEmpty());
    FUZZ_CHECK(!family.words.isEmpty() && family.words.size() <= 50);
    for (const FamilyArchive::Word &word : family.words) {
        FUZZ_CHECK(SpellableWord::isSpellable(word.word));
        FUZZ_CHECK(word.recording.size() <= FamilyArchive::MaxRecordingBytes);
        FUZZ_CHECK(Mp3Sniff::looksLikeMp3(word.recording));
    }
    const QByteArray written = FamilyArchive::write(family);
    FUZZ_CHECK(!written.isEmpty());
    const FamilyArchive::ReadResult again = FamilyArchive::read(written);
    FUZZ_CHECK(again.family && *again.family == family);
    return 0;
}
