#include <gtest/gtest.h>
#include <link.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/cp932.h"
#include "platform/system/mesbox.h"
#include "platform/text/glyph_codes.h"

namespace {

TEST(Cp932, ConvertsBothWaysIncludingTrailing5C) {
    // 表 (95 5C) and ソ (83 5C) end in the backslash byte; ① is a CP932 extension.
    const std::string sjis = "\x95\x5C\x83\x5C\x87\x40\\";
    const std::string utf8 = U8(u8"表ソ①\\");
    EXPECT_EQ(Cp932ToUtf8(sjis), utf8);
    EXPECT_EQ(Utf8ToCp932(utf8), sjis);
    EXPECT_EQ(Cp932ToUtf8("ゲーム"), U8(u8"ゲーム"));  // literals are compiled as CP932
}

TEST(Cp932, BadBytesAreReplacedNotDropped) {
    EXPECT_EQ(Cp932ToUtf8("a\x81"), "a\xEF\xBF\xBD");
    EXPECT_EQ(Utf8ToCp932("a\xF0\x9F\x98\x80z"), "a?z");  // an emoji has no CP932 form
}

// Converters are kept between conversions: each conversion starts afresh,
// whatever the one before left behind, and threads never share one.
TEST(Cp932, KeptConvertersStartAfreshAndAreNotShared) {
    EXPECT_EQ(Cp932ToUtf8("a\x81"), "a\xEF\xBF\xBD");  // ends inside a character
    EXPECT_EQ(Cp932ToUtf8("\x95\x5C"), U8(u8"表"));
    EXPECT_EQ(Utf8ToCp932("a\xE8\xA1"), "a?");  // ends inside a character
    EXPECT_EQ(Utf8ToCp932(U8(u8"表")), "\x95\x5C");

    const std::string sjis = "\x95\x5C\x83\x5C\x87\x40 ABC \x83\x51\x81\x5B\x83\x80";
    const std::string utf8 = U8(u8"表ソ① ABC ゲーム");
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                if (Cp932ToUtf8(sjis) != utf8) ++wrong;
                if (Utf8ToCp932(utf8) != sjis) ++wrong;
            }
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(wrong, 0);
}

// How many shared objects the process has loaded and unloaded so far.
struct cLoadCounts {
    unsigned long long adds = 0, subs = 0;
};
cLoadCounts LoadCounts() {
    cLoadCounts counts;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* p) {
            *static_cast<cLoadCounts*>(p) = {info->dlpi_adds, info->dlpi_subs};
            return 1;
        },
        &counts);
    return counts;
}

// Set, ordering nothing, once the thread that built the glyph table has ended
// (after its converters, which were made after this mark).
std::atomic<bool> g_bTableThreadEnded{false};
struct cEndMark {
    ~cEndMark() { g_bTableThreadEnded.store(true, std::memory_order_relaxed); }
};

// Runs in a fresh process, whose main thread converts nothing: one thread
// builds the glyph table (the converter to UTF-32) and ends while rounds of
// threads convert and end, none of them ordered after it, as the program's
// threads are not. Exits with 0 when converter modules were loaded and none
// was unloaded.
void ConvertOnThreadsThatEnd() {
    const cLoadCounts before = LoadCounts();
    std::thread table([] {
        thread_local cEndMark mark;
        (void)mark;
        Cp932PairToCodePoint(0x95, 0x5C);
    });
    for (int roundsAfter = 0; roundsAfter < 3;) {
        if (g_bTableThreadEnded.load(std::memory_order_relaxed)) ++roundsAfter;
        std::vector<std::thread> threads;
        for (int t = 0; t < 6; ++t) threads.emplace_back([] { Utf8ToCp932(Cp932ToUtf8("\x95\x5C ABC")); });
        for (std::thread& t : threads) t.join();
    }
    table.join();
    const cLoadCounts after = LoadCounts();
    const unsigned long long loaded = after.adds - before.adds, unloaded = after.subs - before.subs;
    std::fprintf(stderr, "loaded %llu, unloaded %llu\n", loaded, unloaded);
    std::exit(loaded > 0 && unloaded == 0 ? 0 : 1);
}

// A thread's converters outlive it, for the next thread: no converter is
// closed, so the C library never unloads a converter module (which it would
// do at a thread's exit, while other threads use the dynamic loader).
TEST(Cp932, ThreadsThatConvertAndEndUnloadNoConverterModule) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ConvertOnThreadsThatEnd(), ::testing::ExitedWithCode(0), "unloaded 0");
}

TEST(MesBox, DefaultAnswersFollowTheDefaultButton) {
    EXPECT_EQ(DefaultMesBoxAnswer(MB_OK), IDOK);
    EXPECT_EQ(DefaultMesBoxAnswer(MB_YESNO), IDYES);
    EXPECT_EQ(DefaultMesBoxAnswer(MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(DefaultMesBoxAnswer(MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
    EXPECT_EQ(DefaultMesBoxAnswer(MB_YESNOCANCEL | MB_DEFBUTTON3), IDCANCEL);
}

}  // namespace
