/*
 * Turns a bold flag into the path of a font file: a fixed path on the web, fontconfig's match on
 * the desktop. There Find asks Match for Nanum first, then accepts whatever comes nearest to a
 * Korean sans face.
 */
#include "engine/platform/SystemFonts.h"

#if BRANNOCH_WEB

namespace engine {

// The page packs the two faces, cut down to the letters the game shows (tools/web/subset_fonts.py).
std::string SystemFonts::Find(bool bold) { return bold ? "/fonts/NanumGothicBold.ttf" : "/fonts/NanumGothic.ttf"; }

}  // namespace engine

#else

#include <fontconfig/fontconfig.h>

namespace engine {
namespace {

// FcFontMatch answers with the nearest font it has, so a missing family can still yield a file;
// requireNanum drops such a substitute by looking at the family name.
std::string Match(const char* pattern, bool requireNanum) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string file;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (pat) {
        FcConfigSubstitute(config, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pat, &result)) {
            FcChar8* path = nullptr;
            FcChar8* family = nullptr;
            FcPatternGetString(match, FC_FAMILY, 0, &family);
            const bool isNanum = family && std::string(reinterpret_cast<char*>(family)).find("Nanum") != std::string::npos;
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path && (isNanum || !requireNanum))
                file = reinterpret_cast<char*>(path);
            // path points into match, so its text has to be copied to file before this frees it.
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
    }
    FcConfigDestroy(config);
    return file;
}

}  // namespace

std::string SystemFonts::Find(bool bold) {
    std::string file = Match(bold ? "NanumGothic:weight=bold" : "NanumGothic:weight=regular", true);
    // Any face that covers Korean will do when Nanum is missing.
    if (file.empty()) file = Match(bold ? "sans:lang=ko:weight=bold" : "sans:lang=ko", false);
    return file;
}

}  // namespace engine

#endif
