// Every reader of the game's files refuses a FIFO and a folder at once: a
// FIFO with no writer would hold its open, or its read, for ever.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>

#include "platform/graphics/bmp.h"
#include "platform/sound/ogg_stream.h"
#include "platform/sound/smf.h"
#include "platform/sound/sound_mixer.h"
#include "platform/sound/wave_file.h"
#include "platform/system/file_owner.h"
#include "platform/text/font_face.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"

namespace {

// Runs read on a thread of its own; a reader still waiting after the bound
// fails the case and is let go by a writer that comes and goes (end of file).
void ExpectRefusedAtOnce(const std::function<bool(const std::string&)>& read, const std::string& path) {
    auto result = std::async(std::launch::async, read, path);
    const bool bWaited = result.wait_for(std::chrono::seconds(10)) != std::future_status::ready;
    while (result.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        if (const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) ::close(fd);
    EXPECT_FALSE(bWaited) << "still waiting in the read";
    EXPECT_FALSE(result.get()) << "taken";
}

TEST(RegularFileTest, EveryReaderRefusesAFifoAndAFolderAtOnce) {
    cTempDir dir;
    const cEnvGuard fonts("QV_FONT_DIR", dir.Path().c_str());
    const struct {
        const char* name;  // the file's name, as its reader finds it
        std::function<bool(const std::string&)> read;  // true when the reader took the file
    } cases[] = {
        {"List.dat", [](const std::string& p) { return OpenDataFileRead(p.c_str()) != nullptr; }},
        {"a.stg4_825", [](const std::string& p) { uint8_t h[4], t[4]; uint64_t n; return ReadFileEnds(p, h, t, n); }},
        {"System.ini", [](const std::string& p) { return OpenFileRead(p) != nullptr; }},
        {"a.bmp", [](const std::string& p) { BMPIMAGE image; return LoadBmpFile(p, &image); }},
        {"a.wav", [](const std::string& p) { WAVEDATA wave; return ReadWaveFile(p.c_str(), wave); }},
        {"a.mid", [](const std::string& p) { return cSmf(p.c_str()).HasImage(); }},
        {"a.ogg", [](const std::string& p) { return cOggStream(SoundMixer()).Load(p); }},
        {"ipag.ttf", [](const std::string&) { return cFontFace().Open("Gothic", 16); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File(c.name);
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        ExpectRefusedAtOnce(c.read, path);
        std::filesystem::remove(path);
        std::filesystem::create_directory(path);
        ExpectRefusedAtOnce(c.read, path);
        std::filesystem::remove(path);
    }
}

}  // namespace
