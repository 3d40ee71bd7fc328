// Caption mark-up and line layout with the real NanumGothic faces.
#include "engine/ui/FontFace.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

#include "tests/game/TestFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

const Color kGold = Color::FromHex("FFC200");

// Start-up finds the typefaces on a worker while the window opens: the same files as a look-up on the spot,
// and a file set in the meantime is the one used.
TEST(FontLibraryTest, FilesFoundAheadAreTheLookedUpOnesAndAFileSetMeanwhileWins) {
    FontLibrary::Clear();
    const std::string regular = FontLibrary::FontFile(FontWeight::Regular);
    const std::string bold = FontLibrary::FontFile(FontWeight::Bold);
    ASSERT_FALSE(regular.empty());
    ASSERT_NE(regular, bold);
    FontLibrary::Clear();
    FontLibrary::FindFilesAhead();
    EXPECT_EQ(FontLibrary::FontFile(FontWeight::Bold), bold);
    EXPECT_EQ(FontLibrary::FontFile(FontWeight::Regular), regular);
    FontLibrary::Clear();
    FontLibrary::FindFilesAhead();
    FontLibrary::SetFontFile(FontWeight::Bold, regular);
    EXPECT_EQ(FontLibrary::FontFile(FontWeight::Bold), regular);
    EXPECT_EQ(FontLibrary::FontFile(FontWeight::Regular), regular);
    EXPECT_NE(FontLibrary::Get(FontWeight::Bold, 40), nullptr);
    FontLibrary::Clear();  // the usual files again for whatever runs next
}

TEST(RichTextTest, TagsBecomeRunsAndAnythingElseStaysLiteral) {
    struct Case {
        const char* in;
        std::vector<TextRun> out;
    };
    const Case cases[] = {
        {"<color=#FFC200>12</color>/ 30", {{"12", kGold, false}, {"/ 30", std::nullopt, false}}},
        {"plain", {{"plain", std::nullopt, false}}},
        {"<color=#FF4D4D80>a</color>", {{"a", Color::FromHex("FF4D4D80"), false}}},
        {"<color=red>x<b>y</b></color>", {{"x", Color{1, 0, 0, 1}, false}, {"y", Color{1, 0, 0, 1}, true}}},
        {"<color=#FFC200>a<color=#FFFFFF>b</color>c</color>", {{"a", kGold, false}, {"b", Color::white(), false}, {"c", kGold, false}}},
        {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", std::nullopt, false}}},  // malformed: shown as written
        {"a < b > c", {{"a < b > c", std::nullopt, false}}},
        {"</color>x", {{"</color>x", std::nullopt, false}}},
        {"<color=#FFC200>open", {{"open", kGold, false}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.in), c.out) << c.in;
    EXPECT_EQ(RichText::Strip("<color=#FFC200>1,234</color>/ 5,000"), "1,234/ 5,000");
}

TEST(TextLayoutTest, WrapsAtSpacesAlignsAndCarriesTagColours) {
    FontFace* face = FontLibrary::Get(FontWeight::Regular, 40);
    ASSERT_NE(face, nullptr) << "NanumGothic (fonts-nanum) is needed";
    const float word = static_cast<float>(face->Advance(U'w') * 4);  // "wwww"
    TextSettings s;
    s.pixelSize = 40;
    s.boxWidth = word * 2.5f;  // two words fit, three do not
    s.boxHeight = 400;
    s.alignment = TextAnchor::UpperCenter;
    auto layout = TextLayout::Build(RichText::Parse("wwww <color=#FFC200>wwww wwww</color> wwww"), s);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.LineTexts(), (std::vector<std::u32string>{U"wwww wwww", U"wwww wwww"}));
    EXPECT_EQ(layout.lineHeight, face->lineSkip());
    // Centred: equal margins on both sides of each line.
    const auto& first = layout.glyphs[0];
    EXPECT_NEAR(first.x, std::floor((s.boxWidth - layout.lines[0].width) * 0.5f), 0.01f);
    // The tag's colour is on exactly the tagged letters.
    int gold = 0;
    for (const PlacedGlyph& g : layout.glyphs) gold += g.color == std::optional<Color>(kGold) ? 1 : 0;
    EXPECT_EQ(gold, 8);
    EXPECT_FALSE(layout.glyphs.front().color.has_value());
    EXPECT_EQ(layout.glyphs[4].line, 0);
    EXPECT_EQ(layout.glyphs[9].line, 1);  // the space it broke at is not drawn
}

TEST(TextLayoutTest, LongWordsBreakInsideAndNewlinesAndHangulAreKept) {
    TextSettings s;
    s.pixelSize = 32;
    FontFace* face = FontLibrary::Get(FontWeight::Regular, 32);
    ASSERT_NE(face, nullptr);
    s.boxWidth = static_cast<float>(face->Advance(U'x') * 5) + 1;
    auto layout = TextLayout::Build(RichText::Parse("xxxxxxxxxxxx"), s);
    EXPECT_EQ(layout.LineTexts(), (std::vector<std::u32string>{U"xxxxx", U"xxxxx", U"xx"}));

    s.boxWidth = 0;  // no box: no wrapping
    layout = TextLayout::Build(RichText::Parse("장비 제작\nStage 21"), s);
    EXPECT_EQ(layout.LineTexts(), (std::vector<std::u32string>{U"장비 제작", U"Stage 21"}));
    EXPECT_GT(face->GetGlyph(U'장').w, 0);  // Hangul is in the face
    EXPECT_FLOAT_EQ(layout.height, float(face->lineSkip() + face->height()));

    s.boxWidth = 1000;
    s.boxHeight = 300;
    s.alignment = TextAnchor::LowerRight;
    layout = TextLayout::Build(RichText::Parse("abc"), s);
    EXPECT_NEAR(layout.glyphs.back().x + face->Advance(U'c'), 1000.0f, 1.0f);
    EXPECT_NEAR(layout.glyphs.back().y + layout.height, 300.0f, 0.01f);
    EXPECT_TRUE(TextLayout::Build({}, s).glyphs.empty());
}

}  // namespace

namespace {

std::vector<std::uint32_t> BoxPixels(const FontFace& face, const Glyph& g) {
    std::vector<std::uint32_t> pixels;
    const SDL_Surface* page = face.PagePixels(g.page);
    if (!page) return pixels;
    for (int y = g.y; y < g.y + g.h; ++y)
        for (int x = g.x; x < g.x + g.w; ++x)
            pixels.push_back(static_cast<const std::uint32_t*>(page->pixels)[y * page->pitch / 4 + x]);
    return pixels;
}

}  // namespace

// Glyphs kept by one run come back in the next with the same boxes and atlas pixels, and new ones join
// them; a torn file, or one kept for another size or font file, is not taken and the face rasterises.
TEST(FontFaceTest, KeptGlyphsComeBackPixelForPixelAndABadFileIsNotTaken) {
    TestFolder folder;
    const std::string regular = FontLibrary::FontFile(FontWeight::Regular);
    const std::string bold = FontLibrary::FontFile(FontWeight::Bold);
    const std::filesystem::path kept = folder.path() / "glyphs" / "16.glyphs";
    const std::u32string text = U"Brannoch 가 5";
    FontFace first(regular, 16);
    for (char32_t c : text) {
        first.GetGlyph(c);
        first.GetGlyph(c, 2);
    }
    ASSERT_TRUE(first.glyphsChanged());
    ASSERT_TRUE(first.SaveGlyphs(kept));
    EXPECT_FALSE(first.glyphsChanged());

    FontFace next(regular, 16);
    ASSERT_TRUE(next.LoadGlyphs(kept));
    for (char32_t c : text)
        for (int outline : {0, 2}) {
            const Glyph& a = first.GetGlyph(c, outline);
            const Glyph& b = next.GetGlyph(c, outline);
            EXPECT_EQ(std::tie(a.page, a.x, a.y, a.w, a.h, a.offsetX, a.offsetY, a.advance),
                      std::tie(b.page, b.x, b.y, b.w, b.h, b.offsetX, b.offsetY, b.advance));
            EXPECT_EQ(BoxPixels(first, a), BoxPixels(next, b)) << static_cast<int>(c);
        }
    EXPECT_FALSE(next.glyphsChanged());
    const Glyph& z = next.GetGlyph(U'Z', 2);
    EXPECT_TRUE(next.glyphsChanged());
    EXPECT_EQ(BoxPixels(next, z), BoxPixels(first, first.GetGlyph(U'Z', 2)));

    FontFace otherSize(regular, 17);
    EXPECT_FALSE(otherSize.LoadGlyphs(kept));
    FontFace otherFont(bold, 16);
    EXPECT_FALSE(otherFont.LoadGlyphs(kept));
    std::filesystem::resize_file(kept, std::filesystem::file_size(kept) - 100);
    FontFace torn(regular, 16);
    EXPECT_FALSE(torn.LoadGlyphs(kept));
    EXPECT_EQ(BoxPixels(torn, torn.GetGlyph(U'B')), BoxPixels(first, first.GetGlyph(U'B')));
}
