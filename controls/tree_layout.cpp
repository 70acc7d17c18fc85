// The tree's measures: the row height from the font, the display width of a node's text and of its
// branch, and the column width that follows the widest visible node.

#include "controls/tree.h"

#include <algorithm>
#include <string>

#include "controls/painting.h"
#include "controls/pictures.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/color.h"
#include "platform/ui/keys.h"
#include "platform/ui/printer.h"

namespace zyl {

// --- widths and heights

void O_CustomTree::Font_Row_Height() {
  f_row_height = (font().size() * platform::Screen::pixels_per_inch_y() + 36) / 72;
  FItemHeight = (f_row_height * 120 + 50) / 100 + 12;
  set_default_row_height(FItemHeight);
}

void O_CustomTree::font_changed() {
  platform::DrawGrid::font_changed();
  Font_Row_Height();
  f_measure.canvas().font().assign(font());
  f_word_widths.clear();
  auto forget = [](auto&& self, O_TreeNode* n) -> void {
    n->f_text_width = -1;
    for (O_TreeNode* son : n->f_sons) self(self, son);
  };
  if (FRootNode) forget(forget, FRootNode);
  Update_Column_Width();
}

void O_CustomTree::row_height(int h) {
  f_row_height = h;
  if (h != 0) set_row_count(client_height() / h);
}

void O_CustomTree::ItemHeight(int h) {
  FItemHeight = h;
  Font_Row_Height();
}

int O_CustomTree::Measure(const std::string& text) {
  // Word by word: shaping never joins letters across a blank, and the names of a chart share most
  // of their words, so each word is measured once. A word of digits and signs (a code) is the sum
  // of its characters, each measured once.
  platform::Canvas& c = f_measure.canvas();
  auto cached = [&](const std::string& piece) {
    const auto found = f_word_widths.find(piece);
    if (found != f_word_widths.end()) return found->second;
    const int w = c.text_width(piece);
    f_word_widths.emplace(piece, w);
    return w;
  };
  auto word_width = [&](std::string_view word) {
    if (word.empty()) return 0;
    const bool code = std::all_of(word.begin(), word.end(), [](char ch) {
      return (ch >= '0' && ch <= '9') || ch == '-' || ch == '.' || ch == '/' || ch == '_';
    });
    if (!code) return cached(std::string(word));
    int w = 0;
    for (char ch : word) w += cached(std::string(1, ch));
    return w;
  };
  const int blank = cached(" ");
  int width = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(' ', start);
    width += word_width(std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    width += blank;
    start = end + 1;
  }
  return width;
}

int O_CustomTree::Text_Width(O_TreeNode* node) {
  if (node->f_text_width < 0) {
    int arabic = 0, latin = 0;
    for (const std::string& t : node->FATexts) arabic += Measure(t) + 3;
    for (const std::string& t : node->FLTexts) latin += Measure(t) + 3;
    node->f_text_width = std::max(arabic, latin);
  }
  return node->f_text_width;
}

int O_CustomTree::GetNodeDisplayWidth(const O_TreeNode* node) {
  if (!node) return 0;
  const int h = f_row_height / 2;
  const int w = Glyph_Width();
  const int width = h + h + (node->Level() - 1) * (h + w / 2 + 2) + w;
  return std::max(0, width + Text_Width(const_cast<O_TreeNode*>(node)));
}

namespace {

// The widest display width among the visible nodes of a branch (its node too when asked), the
// indentation counted by level as the walk goes down.
template <class Width>
int Widest_Visible(const O_TreeNode* node, bool with_node, int level, Width&& width) {
  int widest = with_node ? width(node, level) : 0;
  if (node->Expanded())
    for (const O_TreeNode* son : node->sons()) widest = std::max(widest, Widest_Visible(son, true, level + 1, width));
  return widest;
}

}  // namespace

void O_CustomTree::Update_Column_Width() {
  if (UpdateCount > 0 || FIgnoreScrollResize) return;
  Apply_Column_Width(0);
}

void O_CustomTree::Widen_Column(const O_TreeNode* node, bool with_node) {
  if (UpdateCount > 0 || FIgnoreScrollResize || !node->IsVisible()) return;
  const int h = f_row_height / 2, w = Glyph_Width();
  const int widest = Widest_Visible(node, with_node, node->Level(), [&](const O_TreeNode* n, int level) {
    return std::max(0, h + h + (level - 1) * (h + w / 2 + 2) + w + Text_Width(const_cast<O_TreeNode*>(n)));
  });
  if (widest > col_width(0)) Apply_Column_Width(widest);
}

// The column takes the widest visible node (at least the client width); 0 measures them all.
void O_CustomTree::Apply_Column_Width(int widest) {
  if (widest == 0) {
    const int h = f_row_height / 2, w = Glyph_Width();
    widest = Widest_Visible(FRootNode, false, 0, [&](const O_TreeNode* n, int level) {
      return std::max(0, h + h + (level - 1) * (h + w / 2 + 2) + w + Text_Width(const_cast<O_TreeNode*>(n)));
    });
  }
  widest = std::max(widest, client_width());
  // A right-to-left tree keeps its distance from the right end of the column as the column grows
  // or shrinks, so the view stays where its rows begin.
  const int from_right = col_offset_max() - col_offset();
  FSettingWidth = true;
  set_col_width(0, widest);
  set_default_col_width(widest);
  FSettingWidth = false;
  if (F_Direction == 0) set_col_offset(col_offset_max() - from_right);
}

void O_CustomTree::bounds_changed() {
  platform::DrawGrid::bounds_changed();
  if (!FSettingWidth && FRootNode) Update_Column_Width();
}

void O_CustomTree::Node_Texts_Changed(O_TreeNode* node) {
  if (node->FParent && node->FParent->FState && UpdateCount == 0) {
    Update_Column_Width();
    invalidate();
  }
}

}  // namespace zyl
