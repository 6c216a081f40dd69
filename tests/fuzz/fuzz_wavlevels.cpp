// The WAV reader of the recorder on any bytes: it never crashes, reads only what is there,
// and what it gives is a level a real sound can have; when it gives nothing, it says why.
#include "FuzzCheck.h"

#include "WavLevels.h"

#include <QBuffer>

#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QString error;
    const std::optional<WavLevels> levels = WavLevels::read(buffer, &error);
    if (!levels) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    // At least one sample, and no more than the bytes after the 44 of the smallest header.
    FUZZ_CHECK(levels->samples > 0 && levels->samples <= qint64(size) - 44);
    // No sample is beyond full scale, and the average is never above the peak.
    FUZZ_CHECK(levels->peakDb <= 0);
    FUZZ_CHECK(std::isnan(levels->rmsDb) == false && std::isnan(levels->peakDb) == false);
    FUZZ_CHECK(levels->rmsDb <= levels->peakDb + 1e-9 || (std::isinf(levels->rmsDb) && std::isinf(levels->peakDb)));
    return 0;
}
