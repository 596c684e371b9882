/*
 * Holds no state, so one function-local static, built on first use, can serve every caller.
 */
#include "ui/toolkit/text_renderer.h"

namespace vh {

Size NullTextRenderer::Measure(const Font&, std::string_view) {
  return {};
}

void NullTextRenderer::Draw(Surface16, const Rect&, int, int, const Font&, std::string_view,
                            uint16_t) {}

NullTextRenderer& NullTextRenderer::Instance() {
  static NullTextRenderer instance;
  return instance;
}

}  // namespace vh
