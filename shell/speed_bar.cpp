/*
 * Lays out a row of menu buttons that scrolls by whole buttons in either reading direction, and
 * paints a caption filled with a colour gradient. O_SpeedBar passes additions, language changes
 * and arrow clicks to its inner T_SpeedBar, then refreshes which arrows are enabled. T_SpeedBar
 * holds the scroll offset and computes button places from it, so a change of offset, language or
 * width has to be followed by Place_Buttons. The gradient label shares no state with the bars; its
 * setters store a value and ask for a repaint.
 */
#include "shell/speed_bar.h"

#include <algorithm>

#include "dictionary/menus.h"
#include "platform/ui/buttons.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "shell/active_menu.h"

namespace zyl {

namespace {

constexpr int kPitch = 26;
constexpr int kButton_Width = 25;

// Blends each channel in integers, with step running from 0 (all a) to 255 (all b). Multiplying
// before dividing keeps the precision: from 255 to 0 at step 128 gives 255 + (-255 * 128 / 255) =
// 127.
platform::Color Mix(platform::Color a, platform::Color b, int step) {
  auto part = [&](int x, int y) { return x + (y - x) * step / 255; };
  return platform::make_rgb(part(platform::red_of(a), platform::red_of(b)),
                            part(platform::green_of(a), platform::green_of(b)),
                            part(platform::blue_of(a), platform::blue_of(b)));
}

}  // namespace

// The last button needs only its own 25 pixels, not the gap after it. A width of 155 is 5 * 26 +
// 25, so 6 buttons fit, while 154 leaves 24 over and fits 5.
int Speed_Bar_Fit(int client_width) {
  return client_width / kPitch + (client_width % kPitch > 24 ? 1 : 0);
}

int Speed_Bar_Max_Scroll(int buttons, int client_width) {
  return std::max(0, buttons - Speed_Bar_Fit(client_width));
}

T_SpeedBar::T_SpeedBar(platform::Component* owner, T_Language language)
    : platform::CustomPanel(owner), f_language(language) {
  set_bevel_outer(platform::BevelCut::bvNone);
  set_show_caption(false);
}

void T_SpeedBar::AddBtn(O_Menu_Item& item) {
  auto* button = new platform::SpeedButton(this);
  button->set_parent(this);
  button->set_text("..");
  button->set_flat(true);
  const bool arabic = f_language == T_Language::ARABIC;
  button->set_hint(arabic ? Menu_Item_ACaption(item) : Menu_Item_LCaption(item));
  // Kept at the same index as the button, since Language swaps the two hints entry by entry.
  f_other_hints.push_back(arabic ? Menu_Item_LCaption(item) : Menu_Item_ACaption(item));
  // An item that is not an O_Active_Menu_Item gets a button without a click handler. The handler
  // holds a bare pointer, so the item must outlive the button.
  if (auto* active = dynamic_cast<O_Active_Menu_Item*>(&item))
    button->on_click = [active](platform::Component&) { active->Do_Menu_Click(); };
  f_buttons.push_back(button);
  Place_Buttons();
}

void T_SpeedBar::Language(T_Language language) {
  // The loop below toggles the hints, so running it for the language already set would show the
  // wrong ones.
  if (language == f_language) return;
  f_language = language;
  for (std::size_t i = 0; i < f_buttons.size(); ++i) {
    const std::string hint = f_buttons[i]->hint();
    f_buttons[i]->set_hint(f_other_hints[i]);
    f_other_hints[i] = hint;
  }
  Place_Buttons();
}

void T_SpeedBar::IncScrolled() {
  // The same test as f_scrolled < MaxScroll(): with 10 buttons and room for 6, an offset of 3
  // still advances (6 < 7) and 4 does not (6 < 6).
  if (Speed_Bar_Fit(client_width()) < Count() - f_scrolled) ++f_scrolled;
  Place_Buttons();
}

void T_SpeedBar::DecScrolled() {
  if (f_scrolled > 0) --f_scrolled;
  Place_Buttons();
}

void T_SpeedBar::Place_Buttons() {
  const bool rtl = f_language == T_Language::ARABIC;
  for (int i = 0; i < Count(); ++i) {
    // Right-to-left places count from the right edge. In a bar 260 wide the first two buttons
    // stand at 235 and 209; after one scroll they stand at 261, past the edge, and 235.
    const int left = rtl ? client_width() + kPitch * f_scrolled - kButton_Width - kPitch * i
                         : -kPitch * f_scrolled + kPitch * i;
    f_buttons[static_cast<std::size_t>(i)]->set_bounds(left, 0, kButton_Width, client_height());
  }
}

O_SpeedBar::O_SpeedBar(platform::Component* owner, T_Language language) : platform::CustomPanel(owner) {
  set_show_caption(false);
  set_bevel_outer(platform::BevelCut::bvNone);
  f_bar = new T_SpeedBar(this, language);
  f_bar->set_parent(this);
  auto scroll_button = [this](const char* name, const char* glyph) {
    auto* b = new platform::SpeedButton(this);
    b->set_name(name);
    b->set_parent(this);
    b->set_flat(true);
    b->set_text(glyph);
    b->set_show_hint(true);
    return b;
  };
  f_left = scroll_button("SCROLL_LEFT", "<");
  f_right = scroll_button("SCROLL_RIGHT", ">");
  f_left->on_click = [this](platform::Component&) { Left_Click(); };
  f_right->on_click = [this](platform::Component&) { Right_Click(); };
  Set_Hints();
  // The override ignores these arguments and works out the place itself. It comes last because it
  // positions the bar and both arrows, which must exist by then.
  set_bounds(0, 0, 0, 0);
}

void O_SpeedBar::AddBtn(O_Menu_Item& item) {
  f_bar->AddBtn(item);
  Update_Buttons();
}

void O_SpeedBar::Language(T_Language language) {
  f_bar->Language(language);
  Set_Hints();
  Update_Buttons();
}

void O_SpeedBar::Set_Hints() {
  const bool arabic = Language() == T_Language::ARABIC;
  f_left->set_hint(arabic ? "أنقر هنا للتزحلق لليسار" : "Click Here To Scroll Left");
  f_right->set_hint(arabic ? "أنقر هنا للتزحلق لليمين" : "Click Here To Scroll RIGHT");
}

void O_SpeedBar::Left_Click() {
  // A right-to-left bar has its later buttons further left, so scrolling left means going forward
  // there.
  if (Language() == T_Language::ARABIC)
    f_bar->IncScrolled();
  else
    f_bar->DecScrolled();
  Update_Buttons();
}

void O_SpeedBar::Right_Click() {
  if (Language() == T_Language::ARABIC)
    f_bar->DecScrolled();
  else
    f_bar->IncScrolled();
  Update_Buttons();
}

void O_SpeedBar::Update_Buttons() {
  const bool rtl = Language() == T_Language::ARABIC;
  const int scrolled = f_bar->Scrolled(), max = f_bar->MaxScroll();
  f_left->set_enabled((rtl && scrolled < max) || (!rtl && scrolled > 0));
  f_right->set_enabled((!rtl && scrolled < max) || (rtl && scrolled > 0));
}

void O_SpeedBar::set_bounds(int, int, int, int) {
  // Language() reads through f_bar, so the null test has to come first for a call made before the
  // bar exists.
  const bool rtl = f_bar != nullptr && Language() == T_Language::ARABIC;
  const int old_width = width();
  const int width = platform::Screen::width() - 252;
  platform::CustomPanel::set_bounds(rtl ? 2 : 250, 3, width, 21);
  if (f_bar == nullptr) return;
  f_left->set_bounds(2, 2, 13, client_height() - 4);
  f_right->set_bounds(client_width() - 15, 2, 13, client_height() - 4);
  f_bar->set_bounds(15, 3, std::max(0, client_width() - 30), 17);
  // Right-to-left places depend on the bar's width, so a new width moves the buttons.
  // Update_Buttons follows the resizing because MaxScroll reads that width too.
  if (old_width != width) f_bar->Place_Buttons();
  Update_Buttons();
}

void O_SpeedBar::paint(platform::Canvas& canvas) {
  platform::Rect r = client_rect();
  canvas.brush().color = color();
  canvas.fill_rect(r);
  canvas.frame3d(r, platform::clBtnHighlight, platform::clBtnShadow, 1);
  canvas.frame3d(r, platform::clBtnShadow, platform::clBtnHighlight, 1);
}

O_GradLabel::O_GradLabel(platform::Component* owner)
    : platform::GraphicControl(owner), f_begin(platform::make_rgb(255, 255, 0)), f_end(platform::make_rgb(255, 0, 0)) {
  set_bounds(0, 0, 75, 25);
  font().set_size(18);
  font().set_style(platform::FontStyle::fsBold, true);
  font().set_style(platform::FontStyle::fsItalic, true);
}

void O_GradLabel::BeginColor(platform::Color c) {
  if (c == f_begin) return;
  f_begin = c;
  invalidate();
}

void O_GradLabel::EndColor(platform::Color c) {
  if (c == f_end) return;
  f_end = c;
  invalidate();
}

void O_GradLabel::GradientStyle(T_GradientStyle s) {
  if (s == f_style) return;
  f_style = s;
  invalidate();
}

void O_GradLabel::Caption(const std::string& text) {
  if (text == f_caption) return;
  f_caption = text;
  invalidate();
}

// The caption is drawn 256 times, each time clipped to one stripe (or ring) of the gradient in that
// stripe's colour, so the text shows filled with the gradient and nothing else is painted.
void O_GradLabel::paint(platform::Canvas& canvas) {
  ++f_paints;
  canvas.set_font(font());
  canvas.brush().style = platform::BrushStyle::bsClear;
  const int w = client_width(), h = client_height();
  const platform::Size extent = canvas.text_extent(f_caption);
  // Fixed for all passes, so the clipped pieces join into one text. A caption wider than the label
  // loses both ends evenly: 101 pixels in 75 gives x = -13.
  const int x = (w - extent.width) / 2, y = (h - extent.height) / 2;
  for (int i = 0; i < 256; ++i) {
    platform::Rect stripe;
    int step = i;
    switch (f_style) {
      // Neighbouring stripes compute their shared edge by the same formula, so rounding leaves
      // neither gap nor overlap.
      case T_GradientStyle::gsHorz: stripe = {w * i / 256, 0, w * (i + 1) / 256, h}; break;
      case T_GradientStyle::gsVert: stripe = {0, h * i / 256, w, h * (i + 1) / 256}; break;
      // Each rectangle lies within the one before, so later passes cover the middle of earlier
      // ones and leave rings. This needs the loop to run from the outside in.
      case T_GradientStyle::gsRect: stripe = {w * i / 512, h * i / 512, w - w * i / 512, h - h * i / 512}; break;
      case T_GradientStyle::gsVertCenter:
        stripe = {0, h * i / 256, w, h * (i + 1) / 256};
        // The step rises and falls again: i = 0 gives 0, 127 and 128 both give 254, and 255 gives
        // 0.
        step = std::min(i, 255 - i) * 2;
        break;
      case T_GradientStyle::gsHorzCenter:
        stripe = {w * i / 256, 0, w * (i + 1) / 256, h};
        step = std::min(i, 255 - i) * 2;
        break;
    }
    // Below 256 pixels some stripes are empty: at width 75, i = 0 spans 0 to 0, while i = 3 spans
    // 0 to 1.
    if (stripe.width() <= 0 || stripe.height() <= 0) continue;
    canvas.set_clip_rect(stripe);
    canvas.font().set_color(Mix(f_begin, f_end, std::min(step, 255)));
    canvas.text_out(x, y, f_caption);
  }
  canvas.clear_clip();
}

}  // namespace zyl
