/*
 * Checks that ReadOnlyPages::release drops the whole pages of a range of read-only program data
 * from memory, and that those pages read back unchanged. It must refuse writable data, heap, code,
 * overlong and empty ranges. residentPages counts the range's pages that are in memory and gives a
 * negative number when /proc/self/pagemap cannot be read, which skips the test.
 */
#include "ReadOnlyPages.h"
#include "ResidentPages.h"

#include <QTest>

#include <array>
#include <memory>
#include <numeric>

namespace {

// alignas below starts each array on a page boundary of this size, so each array covers exactly
// Pages whole pages.
constexpr std::size_t PageBytes = 4096;
constexpr std::size_t Pages = 8;

// Both arrays are constant-initialized from this at compile time, so they start with the same
// contents that the sums compare.
constexpr std::array<unsigned char, Pages * PageBytes> pattern()
{
    std::array<unsigned char, Pages * PageBytes> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + 1);
    return bytes;
}

// Read-only data of this program, as compiled-in resources are.
alignas(PageBytes) const std::array<unsigned char, Pages *PageBytes> ReadOnlyBytes = pattern();
// Writable data, whose pages must never be given back: once written, giving them back
// would bring back the values the program file starts them with.
alignas(PageBytes) std::array<unsigned char, Pages *PageBytes> writableBytes = pattern();

// Reading every byte also brings each page of the range into memory, which is why some tests call
// it only for that.
unsigned long sum(const unsigned char *bytes, std::size_t size)
{
    // volatile: each byte is read again, not taken from what the compiler knows of it.
    const volatile unsigned char *at = bytes;
    unsigned long total = 0;
    for (std::size_t i = 0; i < size; ++i)
        total += at[i];
    return total;
}

void code()
{
}

} // namespace

class ReadOnlyPagesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readOnlyDataShouldLeaveMemoryAndReadTheSame()
    {
        // Taken before release, so the sum after it shows the pages read back the same.
        const unsigned long expected = sum(ReadOnlyBytes.data(), ReadOnlyBytes.size());
        if (residentPages(ReadOnlyBytes.data(), ReadOnlyBytes.size()) < 0)
            QSKIP("/proc/self/pagemap cannot be read here");
        // All eight pages are present because the sum touched every one.
        QCOMPARE(residentPages(ReadOnlyBytes.data(), ReadOnlyBytes.size()), int(Pages));

        QVERIFY(ReadOnlyPages::release(ReadOnlyBytes.data(), ReadOnlyBytes.size()));
        QCOMPARE(residentPages(ReadOnlyBytes.data(), ReadOnlyBytes.size()), 0);
        QCOMPARE(sum(ReadOnlyBytes.data(), ReadOnlyBytes.size()), expected);
    }

    // Only the pages wholly inside the range go: a neighbour's data on a page it shares
    // stays.
    void onlyWholePagesShouldLeave()
    {
        sum(ReadOnlyBytes.data(), ReadOnlyBytes.size());
        if (residentPages(ReadOnlyBytes.data(), ReadOnlyBytes.size()) < 0)
            QSKIP("/proc/self/pagemap cannot be read here");
        // The range runs from byte 1 to byte 12289. Page 0 is cut at its start and page 3 holds
        // only its first byte, so only pages 1 and 2 are wholly inside and leave.
        QVERIFY(ReadOnlyPages::release(ReadOnlyBytes.data() + 1, 3 * PageBytes));
        QCOMPARE(residentPages(ReadOnlyBytes.data(), PageBytes), 1);
        QCOMPARE(residentPages(ReadOnlyBytes.data() + PageBytes, 2 * PageBytes), 0);
        QCOMPARE(residentPages(ReadOnlyBytes.data() + 3 * PageBytes, PageBytes), 1);
    }

    void otherMemoryShouldBeLeftAlone_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("writable data") << 0;
        QTest::newRow("heap") << 1;
        QTest::newRow("code") << 2;
        QTest::newRow("read-only data running past its segment") << 3;
        QTest::newRow("nothing") << 4;
    }
    void otherMemoryShouldBeLeftAlone()
    {
        QFETCH(int, kind);
        // Made in every row, so kind 1 has heap bytes with the same pattern.
        auto heap = std::make_unique<std::array<unsigned char, Pages * PageBytes>>(pattern());
        const unsigned char *begin = nullptr;
        std::size_t size = Pages * PageBytes;
        switch (kind) {
        case 0:
            writableBytes.fill(3);
            begin = writableBytes.data();
            break;
        case 1:
            begin = heap->data();
            break;
        case 2:
            // An empty function's address gives one byte of code.
            begin = reinterpret_cast<const unsigned char *>(&code);
            size = 1;
            break;
        case 3:
            begin = ReadOnlyBytes.data();
            size = std::size_t(1) << 40;
            break;
        default:
            begin = ReadOnlyBytes.data();
            size = 0;
        }
        // Only the writable and heap ranges are summed and counted; the code byte, the overlong
        // range and the empty range are not read.
        const bool data = kind < 2;
        const unsigned long before = data ? sum(begin, size) : 0;
        const int residentBefore = data ? residentPages(begin, size) : 0;
        // release must refuse every kind, and the data kinds must keep the same resident count and
        // the same contents.
        QVERIFY(!ReadOnlyPages::release(begin, size));
        if (data) {
            QCOMPARE(residentPages(begin, size), residentBefore);
            QCOMPARE(sum(begin, size), before);
        }
    }
};

QTEST_GUILESS_MAIN(ReadOnlyPagesTest)
#include "tst_readonlypages.moc"
