// Whole-file writes: a failing write is an error, never lost output, and a
// replaced file is either the old one or the new one.

#include "DataTest.h"

#include "engine/data/DataError.h"
#include "engine/data/FileWrite.h"
#include "engine/data/ImageFile.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A file that can't be opened reads as an empty string, so comparing with non-empty text also
// proves that the file exists.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// On Linux, /dev/full opens normally and fails writes with ENOSPC, so the error has to be noticed
// while writing, not on opening.
TEST(FileWriteTest, AFullDeviceIsAnError) {
    std::string why;
    EXPECT_FALSE(writeFileInPlace("/dev/full", std::string(100000, 'x'), why));
    EXPECT_EQ(why, "No space left on device");
}

TEST(FileWriteTest, ReplacingKeepsTheOldFileWhenTheNewCannotBeMade) {
    test::ScratchFolder folder;
    folder.write("locked/settings.json", "old");
    const fs::path file = folder.path() / "locked/settings.json";
    // Without write permission on the folder no file can be created or renamed in it, though the
    // old one stays readable.
    fs::permissions(folder.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    std::string why;
    const bool wrote = writeFileReplacing(file, "new", why);
    // Restored before any check or skip can leave the test, as otherwise the scratch folder
    // couldn't be removed.
    fs::permissions(folder.path() / "locked", fs::perms::owner_all);
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    EXPECT_FALSE(wrote);
    EXPECT_EQ(why, "Permission denied");
    EXPECT_EQ(readAll(file), "old");
}

TEST(FileWriteTest, ReplacingRefusesWhatIsNotAFileItCanReplace) {
    test::ScratchFolder folder;
    folder.write("folder/inside.txt", "kept");
    folder.write("plain", "kept");
    const struct {
        fs::path file;
        const char* why;
    } cases[] = {
        {folder.path() / "folder", "not a regular file"},
        {folder.path() / "plain/settings.json", "Not a directory"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(writeFileReplacing(c.file, "new", why)) << c.file;
        EXPECT_EQ(why, c.why) << c.file;
    }
    EXPECT_EQ(readAll(folder.path() / "folder/inside.txt"), "kept");
    EXPECT_EQ(readAll(folder.path() / "plain"), "kept");
}

TEST(FileWriteTest, ReplacingWritesTheWholeFile) {
    test::ScratchFolder folder;
    // Neither parent folder exists yet, so the write must create both.
    const fs::path file = folder.path() / "new/folder/settings.json";
    std::string why;
    ASSERT_TRUE(writeFileReplacing(file, "{}\n", why)) << why;
    EXPECT_EQ(readAll(file), "{}\n");
    // Expects mode 0644 exactly; a temporary file left at the owner-only mode of mkstemp would
    // fail here.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

// The header of a PNG of the given size, enough for the size check to read.
std::string pngHeader(uint32_t width, uint32_t height) {
    std::string s = "\x89PNG\r\n\x1a\n";
    // PNG stores its integers with the highest byte first.
    auto be = [&s](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) s += char((v >> shift) & 0xff);
    };
    // The IHDR length: 4 bytes of width, 4 of height and the 5 below.
    be(13);
    s += "IHDR";
    be(width);
    be(height);
    // The explicit length is needed because the literal contains zero bytes, where a plain C
    // string would end after two.
    s += std::string("\x08\x06\x00\x00\x00", 5);
    be(0);  // stb_image does not check the CRC
    return s;
}

// An 8192 x 8192 picture was decoded into 256 MB (550 MB resident).
TEST(ImageFileTest, PicturesAbove4096OnASideAreRefusedUndecoded) {
    const struct {
        uint32_t width, height;
        const char* error;
    } cases[] = {
        {8192, 8192, "big.png: picture of 8192x8192 pixels; at most 4096 on a side"},
        {4097, 16, "big.png: picture of 4097x16 pixels; at most 4096 on a side"},
        {16, 4097, "big.png: picture of 16x4097 pixels; at most 4096 on a side"},
        {4096, 4096, "big.png: picture cannot be decoded"},  // in size; this header has no pixels
    };
    for (const auto& c : cases) {
        try {
            decodeImage(pngHeader(c.width, c.height), "big.png");
            ADD_FAILURE() << c.width << "x" << c.height << " was decoded";
        } catch (const DataError& e) {
            // rfind at position 0 tests for a prefix, so the message may go on after the expected
            // text. The 4096x4096 row gets a different error from the others, which shows that the
            // limit itself is allowed.
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
        }
    }
}

}  // namespace
