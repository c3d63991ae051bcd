#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct _FcConfig;
struct _FcFontSet;

namespace vmag {

// The size, in pixels, at which every font is shaped and its distance fields are made.
inline constexpr int kFontEmPixels = 64;
inline constexpr const char* kDefaultFontFamily = "Play";

// One opened font file. Each has a FreeType instance of its own, so a copy may work on another thread.
class FontFace {
public:
    // None when the file cannot be used.
    static std::unique_ptr<FontFace> Open(const std::string& path, int index);

    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();

    std::unique_ptr<FontFace> Reopen() const { return Open(m_path, m_index); }

    // 0 when the font lacks the character.
    unsigned GlyphOf(char32_t character) const;

    // Both positive, in ems from the baseline.
    float Ascent() const;
    float Descent() const;

    FT_FaceRec_* Handle() const { return m_face; }

private:
    FontFace() = default;

    std::string m_path;
    int m_index = 0;
    FT_LibraryRec_* m_library = nullptr;
    FT_FaceRec_* m_face = nullptr;
};

// Finds the system's fonts, and opens each when it is first needed.
class FontLibrary {
public:
    static FontLibrary& Shared();

    FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    bool HasFamily(const std::string& family);

    // A missing or broken family logs one error and gives a substitute; none only on a system without fonts.
    const FontFace* Find(const std::string& family, bool bold);

    // The best font that has the character, or none.
    const FontFace* FindFallback(char32_t character, bool bold);

private:
    struct Location {
        std::string path;
        int index = 0;

        auto operator<=>(const Location&) const = default;
    };

    const FontFace* Load(const Location& location);

    _FcConfig* m_config = nullptr;
    _FcFontSet* m_fallbacks[2] = {};  // regular, bold
    std::vector<std::string> m_families;
    std::vector<std::string> m_reportedFamilies;
    std::map<Location, std::unique_ptr<FontFace>> m_files;
    std::map<std::pair<std::string, bool>, const FontFace*> m_choices;
};

}  // namespace vmag
