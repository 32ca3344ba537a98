#include "platform/graphics/backend/PangoTextEngine.h"

#include "platform/graphics/Font.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps a few blocks of its own until exit. Releasing them with FcFini at exit fails at random when
// pango still holds fonts, or its fontconfig thread still runs, so the leak checker is told about them instead.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace platform::detail {

PangoTextEngine& PangoTextEngine::shared() {
    static PangoTextEngine engine;
    return engine;
}

PangoTextEngine::~PangoTextEngine() {
    g_object_unref(context_);
    g_object_unref(fontMap_);
}

PangoTextEngine::PangoTextEngine() {
    // Pango's font map loads fontconfig's configuration on a thread of its own, while the calls that follow reach
    // fontconfig on this thread: two loads at once race inside fontconfig. Loaded here first, that thread finds
    // it loaded.
    FcInit();
    fontMap_ = pango_cairo_font_map_new();
    context_ = pango_font_map_create_context(fontMap_);
    // Unhinted metrics and unrounded positions: sizes are fractional points, independent of the pixel grid.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(context_, 72);
    pango_context_set_round_glyph_positions(context_, FALSE);
    // Han characters take their simplified-Chinese forms.
    pango_context_set_language(context_, pango_language_from_string("zh-cn"));
}

PangoFontDescription* PangoTextEngine::describe(const Font& font) const {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, font.face().families.c_str());
    pango_font_description_set_weight(d, PangoWeight(font.face().weight));
    pango_font_description_set_style(d, font.face().italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(d, std::max(0.0, font.pointSize()) * PANGO_SCALE);
    return d;
}

FontMetrics PangoTextEngine::metrics(const Font& font) {
    std::lock_guard lock(mutex_);
    // Unhinted metrics scale with the size: keep them per face at 100 points.
    static std::map<std::tuple<std::string, int, bool>, FontMetrics> cache;
    auto key = std::make_tuple(font.face().families, font.face().weight, font.face().italic);
    auto it = cache.find(key);
    if (it == cache.end()) {
        PangoFontDescription* d = describe(font.withSize(100));
        PangoFontMetrics* m = pango_context_get_metrics(context_, d, nullptr);
        FontMetrics fm;
        fm.ascender = double(pango_font_metrics_get_ascent(m)) / PANGO_SCALE;
        fm.descender = -double(pango_font_metrics_get_descent(m)) / PANGO_SCALE;
        fm.lineHeight = double(pango_font_metrics_get_height(m)) / PANGO_SCALE;
        if (fm.lineHeight < fm.ascender - fm.descender) fm.lineHeight = fm.ascender - fm.descender;
        fm.leading = fm.lineHeight - (fm.ascender - fm.descender);
        pango_font_metrics_unref(m);
        // Cap and x heights from the glyphs "H" and "x".
        PangoLayout* layout = pango_layout_new(context_);
        pango_layout_set_font_description(layout, d);
        for (auto [text, target] : {std::pair{"H", &fm.capHeight}, std::pair{"x", &fm.xHeight}}) {
            pango_layout_set_text(layout, text, -1);
            PangoRectangle ink;
            pango_layout_get_extents(layout, &ink, nullptr);
            int baseline = pango_layout_get_baseline(layout);
            *target = double(baseline - ink.y) / PANGO_SCALE;
        }
        g_object_unref(layout);
        pango_font_description_free(d);
        it = cache.emplace(key, fm).first;
    }
    double k = font.pointSize() / 100;
    FontMetrics m = it->second;
    m.ascender *= k;
    m.descender *= k;
    m.leading *= k;
    m.lineHeight *= k;
    m.capHeight *= k;
    m.xHeight *= k;
    return m;
}

} // namespace platform::detail
