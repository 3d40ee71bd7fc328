#include "engine/render/PictureLoader.h"

#include "tests/game/TestFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <memory>

using engine::render::PictureLoader;
namespace fs = std::filesystem;

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface Load(const fs::path& png, int w, int h) {
    std::string why;
    Surface s(PictureLoader::Load(png, w, h, &why), &SDL_FreeSurface);
    EXPECT_TRUE(s) << png << ": " << why;
    return s;
}

bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h || a.format->format != b.format->format) return false;
    for (int y = 0; y < a.h; ++y)
        if (std::memcmp(static_cast<const char*>(a.pixels) + y * a.pitch, static_cast<const char*>(b.pixels) + y * b.pitch,
                        static_cast<std::size_t>(a.w) * 4) != 0)
            return false;
    return true;
}

fs::path Art(const char* id) { return fs::path(BRANNOCH_BINARY_DIR) / "art" / (std::string(id) + ".png"); }

/// A folder of its own for the kept copies, and the loader's state left clean for the next test.
struct LoaderFixture : ::testing::Test {
    TestFolder folder;
    fs::path background = folder.path() / "background.png";
    void SetUp() override {
        PictureLoader::Shutdown();
        PictureLoader::SetCacheFolder(folder.path() / "cache");
        fs::copy_file(Art("backgrounds/stage_grassland"), background);
    }
    void TearDown() override {
        PictureLoader::Shutdown();
        PictureLoader::SetCacheFolder({});
    }
    std::vector<fs::path> Kept() const {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(folder.path() / "cache"))
            if (e.path().extension() == ".argb") files.push_back(e.path());
        return files;
    }
};

}  // namespace

using PictureLoaderTest = LoaderFixture;

// The kept copy of a large picture reads back as the same pixels; a stale, torn or foreign copy is not
// trusted: the picture decodes again and the copy is written anew.
TEST_F(PictureLoaderTest, KeptCopyReadsBackTheSamePixelsAndABadOneDecodesAgain) {
    const Surface decoded = Load(background, 1205, 640);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(Kept().size(), 1u);
    const fs::path copy = Kept().front();
    const auto whole = fs::file_size(copy);

    const Surface again = Load(background, 1205, 640);
    ASSERT_TRUE(again);
    EXPECT_TRUE(SamePixels(*decoded, *again));
    EXPECT_EQ(PictureLoader::Sources().cached, 1);

    const std::vector<std::pair<const char*, std::function<void()>>> spoilers = {
        {"torn", [&] { fs::resize_file(copy, whole / 2); }},
        {"foreign", [&] { std::fstream(copy, std::ios::in | std::ios::out | std::ios::binary).write("NOTOURS!", 8); }},
        {"longer", [&] { std::ofstream(copy, std::ios::app | std::ios::binary) << "x"; }},
        {"stale", [&] { fs::last_write_time(background, fs::last_write_time(background) + std::chrono::seconds(5)); }},
    };
    for (const auto& [name, spoil] : spoilers) {
        spoil();
        const int decodedBefore = PictureLoader::Sources().decoded;
        const Surface read = Load(background, 1205, 640);
        ASSERT_TRUE(read) << name;
        EXPECT_TRUE(SamePixels(*decoded, *read)) << name;
        EXPECT_EQ(PictureLoader::Sources().decoded, decodedBefore + 1) << name << ": the bad copy was trusted";
        EXPECT_EQ(fs::file_size(copy), whole) << name << ": the copy was not written anew";
    }
    // Small pictures decode in a blink: no copy is kept of them.
    EXPECT_TRUE(Load(Art("icons/coin"), 36, 36));
    EXPECT_EQ(Kept().size(), 1u);
}

// What one start loaded, the next decodes on workers and hands over, pixel for pixel; a listed picture
// that has gone, or a garbled line, costs nothing but itself.
TEST_F(PictureLoaderTest, TheNextStartGetsTheRememberedPicturesDecodedAhead) {
    const Surface big = Load(background, 1205, 640);
    const Surface icon = Load(Art("icons/coin"), 36, 36);
    const fs::path gone = folder.path() / "gone.png";
    fs::copy_file(Art("icons/lock"), gone);
    (void)Load(gone, 36, 36);
    PictureLoader::RememberStartupPictures();
    fs::remove(gone);
    std::ofstream(folder.path() / "cache" / "startup-pictures.txt", std::ios::app) << "banana 7 x\n-1 5 /etc/passwd\n";

    PictureLoader::Shutdown();  // as a new start
    PictureLoader::PrefetchStartupPictures();
    const Surface bigAhead = Load(background, 1205, 640);
    const Surface iconAhead = Load(Art("icons/coin"), 36, 36);
    ASSERT_TRUE(big && icon && bigAhead && iconAhead);
    EXPECT_TRUE(SamePixels(*big, *bigAhead));
    EXPECT_TRUE(SamePixels(*icon, *iconAhead));
    EXPECT_EQ(PictureLoader::Sources().ahead, 2);
    std::string why;
    EXPECT_EQ(PictureLoader::Load(gone, 36, 36, &why), nullptr);
    EXPECT_FALSE(why.empty());
    // Another size than the one remembered is decoded for itself.
    const Surface other = Load(Art("icons/coin"), 72, 72);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->w, 72);
}

// A picture shipped also at half its size is read from that copy when drawn no larger than it, and from
// itself when drawn larger. (Another picture stands in for the copy here, so the source can be told.)
TEST_F(PictureLoaderTest, AHalfSizeCopyServesSizesItCovers) {
    const fs::path half = folder.path() / "background.half.png";
    fs::copy_file(Art("backgrounds/stage_cave.half"), half);
    const fs::path plain = folder.path() / "plain.png";
    fs::copy_file(background, plain);

    for (const auto& [w, h] : {std::pair{1205, 640}, std::pair{600, 319}}) {
        const Surface drawn = Load(background, w, h);
        const Surface fromCopy = Load(half, w, h);
        ASSERT_TRUE(drawn && fromCopy);
        EXPECT_TRUE(SamePixels(*drawn, *fromCopy)) << w << "x" << h;
    }
    const Surface larger = Load(background, 1300, 690);
    const Surface fromFull = Load(plain, 1300, 690);
    ASSERT_TRUE(larger && fromFull);
    EXPECT_TRUE(SamePixels(*larger, *fromFull));
}

// A first start, with nothing remembered, decodes ahead the pictures it is given; once a start has
// remembered its own, those are decoded instead.
TEST_F(PictureLoaderTest, AFirstStartDecodesTheGivenPicturesAheadUntilOneIsRemembered) {
    const std::vector<PictureLoader::Wanted> given{{background, 1205, 640}, {folder.path() / "none.png", 4, 4}};
    PictureLoader::PrefetchStartupPictures(given);
    const Surface first = Load(background, 1205, 640);
    const Surface icon = Load(Art("icons/coin"), 36, 36);
    ASSERT_TRUE(first && icon);
    EXPECT_EQ(PictureLoader::Sources().ahead, 1);
    PictureLoader::RememberStartupPictures();

    PictureLoader::Shutdown();
    PictureLoader::PrefetchStartupPictures({{background, 600, 320}});
    const Surface again = Load(background, 1205, 640);
    const Surface other = Load(background, 600, 320);
    ASSERT_TRUE(again && other);
    EXPECT_TRUE(SamePixels(*first, *again));
    EXPECT_EQ(PictureLoader::Sources().ahead, 1);  // the remembered one, not the one given
}
