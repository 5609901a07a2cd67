// SPDX-License-Identifier: GPL-3.0-or-later
// The text is drawn as filled glyph outlines of the designs' monospaced bold face (Liberation
// Mono Bold, the report's Courier New), taken with FreeType from the font the report already
// carries: a PDF/A file may not use a font it does not embed, and outlines need none.
#include "sign/appearance.h"

#include <algorithm>
#include <cstdio>

#include "base/utf8.h"
#include "report/document.h"

#ifdef VALDIX_SIGN_FREETYPE
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#endif

namespace valdix::resources {
std::string_view LiberationMonoBoldWoff2();
}  // namespace valdix::resources

namespace valdix::sign {
namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kBoxHeightMm = 6.0;        // above its line: the meaning and name, the time
constexpr double kReviewBoxHeightMm = 4.0;  // in the narrower room of its own line: one line
constexpr double kLargestPt = 8.0;

#ifdef VALDIX_SIGN_FREETYPE
// A number for a content stream: fixed, three decimals, a point whatever the locale.
std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", v);
  return text;
}

struct Pen {
  std::string* out;
  double scale, x0, y0;
  double lastX = 0, lastY = 0;
  std::string P(const FT_Vector* v) const {
    return Num(x0 + static_cast<double>(v->x) * scale) + " " +
           Num(y0 + static_cast<double>(v->y) * scale);
  }
};

int MoveTo(const FT_Vector* to, void* user) {
  auto* p = static_cast<Pen*>(user);
  *p->out += p->P(to) + " m\n";
  p->lastX = static_cast<double>(to->x);
  p->lastY = static_cast<double>(to->y);
  return 0;
}
int LineTo(const FT_Vector* to, void* user) {
  auto* p = static_cast<Pen*>(user);
  *p->out += p->P(to) + " l\n";
  p->lastX = static_cast<double>(to->x);
  p->lastY = static_cast<double>(to->y);
  return 0;
}
// A quadratic segment as the cubic that traces it.
int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto* p = static_cast<Pen*>(user);
  const double cx = static_cast<double>(control->x), cy = static_cast<double>(control->y);
  const double tx = static_cast<double>(to->x), ty = static_cast<double>(to->y);
  const auto at = [p](double x, double y) {
    return Num(p->x0 + x * p->scale) + " " + Num(p->y0 + y * p->scale);
  };
  *p->out += at(p->lastX + 2.0 / 3.0 * (cx - p->lastX), p->lastY + 2.0 / 3.0 * (cy - p->lastY)) +
             " " + at(tx + 2.0 / 3.0 * (cx - tx), ty + 2.0 / 3.0 * (cy - ty)) + " " + at(tx, ty) +
             " c\n";
  p->lastX = tx;
  p->lastY = ty;
  return 0;
}
int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto* p = static_cast<Pen*>(user);
  *p->out += p->P(c1) + " " + p->P(c2) + " " + p->P(to) + " c\n";
  p->lastX = static_cast<double>(to->x);
  p->lastY = static_cast<double>(to->y);
  return 0;
}

// The content stream drawing the lines of text, top down, in a box of the size, at the
// largest size up to kLargestPt that fits; empty when the font cannot be read.
std::string OutlinedText(const std::vector<std::string>& lines, double widthPt, double heightPt) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return {};
  const std::string_view font = resources::LiberationMonoBoldWoff2();
  FT_Face face = nullptr;
  std::string out;
  if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(font.data()),
                         static_cast<FT_Long>(font.size()), 0, &face) == 0) {
    std::vector<std::vector<FT_UInt>> glyphs;
    double widest = 0;  // font units
    for (const std::string& text : lines) {
      glyphs.emplace_back();
      double advance = 0;
      for (std::size_t pos = 0; pos < text.size();) {
        const char32_t cp = NextCodePoint(text, pos);
        FT_UInt index = FT_Get_Char_Index(face, cp);
        if (index == 0) index = FT_Get_Char_Index(face, U'?');
        glyphs.back().push_back(index);
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
          advance += static_cast<double>(face->glyph->advance.x);
        }
      }
      widest = std::max(widest, advance);
    }
    const double em = static_cast<double>(face->units_per_EM);
    const double pitch = 1.15;  // line pitch in ems
    double size = std::min(kLargestPt, heightPt / (pitch * static_cast<double>(lines.size())));
    if (widest > 0) size = std::min(size, widthPt * em / widest);
    const FT_Outline_Funcs funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
    out += "0 g\n";
    for (std::size_t row = 0; row < glyphs.size(); ++row) {
      // Baselines from the top, the descent of the last one above the bottom.
      const double baseline = heightPt - size * (pitch * static_cast<double>(row) + 0.95);
      Pen pen{&out, size / em, 0, baseline};
      for (const FT_UInt index : glyphs[row]) {
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) continue;
        FT_Outline_Decompose(&face->glyph->outline, &funcs, &pen);
        if (face->glyph->outline.n_contours > 0) out += "f\n";
        pen.x0 += static_cast<double>(face->glyph->advance.x) * pen.scale;
      }
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return out;
}
#else
std::string OutlinedText(const std::vector<std::string>&, double, double) { return {}; }
#endif

// The design's lines for each meaning: the operator's and the authority's signature lines,
// and where a review goes (a line's length below or above one of them).
struct DesignLines {
  const char* design;
  const char* operatorLine;
  const char* authorityLine;
  double reviewOffsetMm;  // from the authority's line (DR, room below) or the operator's
};
constexpr DesignLines kDesigns[] = {{"DR", "Line1", "Line3", 9.0}, {"ADR", "Line6", "Line8", -4.3}};

}  // namespace

std::vector<Placement> ManifestationPlacements(const std::vector<std::string>& pageDesigns,
                                               Meaning meaning, const std::string& name,
                                               const std::string& time) {
  const std::string caption = std::string(MeaningCaption(meaning)) + " " + name;
  const bool review = meaning == Meaning::Reviewed;
  const std::vector<std::string> lines = review ? std::vector<std::string>{caption + ", " + time}
                                                : std::vector<std::string>{caption, time};
  static const ReportDocument designs = ReportDocument::FromDesign();
  std::vector<Placement> placements;
  for (std::size_t i = 0; i < pageDesigns.size(); ++i) {
    const auto known =
        std::find_if(std::begin(kDesigns), std::end(kDesigns),
                     [&](const DesignLines& d) { return pageDesigns[i] == d.design; });
    if (known == std::end(kDesigns)) continue;
    const ReportPage* page = designs.FindPage(known->design);
    if (page == nullptr) continue;
    const char* lineName = meaning == Meaning::Approved    ? known->authorityLine
                           : meaning == Meaning::Performed ? known->operatorLine
                           : known->reviewOffsetMm > 0     ? known->authorityLine
                                                           : known->operatorLine;
    const auto line = std::find_if(page->lines.begin(), page->lines.end(),
                                   [&](const HLine& l) { return l.name == lineName; });
    if (line == page->lines.end()) continue;
    const double bottomMm = line->y + (meaning == Meaning::Reviewed ? known->reviewOffsetMm : 0.0);
    Placement p;
    p.page = static_cast<int>(i);
    p.left = (page->marginLeftMm + line->x1) * kPointsPerMm;
    p.right = (page->marginLeftMm + line->x2) * kPointsPerMm;
    p.bottom = (page->paperHeightMm - page->marginTopMm - bottomMm) * kPointsPerMm;
    p.top = p.bottom + (review ? kReviewBoxHeightMm : kBoxHeightMm) * kPointsPerMm;
    p.appearance = OutlinedText(lines, p.right - p.left, p.top - p.bottom);
    if (p.appearance.empty()) return {};
    placements.push_back(std::move(p));
  }
  return placements;
}

}  // namespace valdix::sign
