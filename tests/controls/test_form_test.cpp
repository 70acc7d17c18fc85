#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "controls/painting.h"
#include "database/display_defaults.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/draw_grid.h"
#include "platform/ui/edits.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/lists.h"
#include "platform/ui/misc_controls.h"
#include "platform/ui/pages.h"
#include "platform/ui/simulated_input.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using namespace platform;

struct Texts {
  const char* caption;
  const char* title;
  const char* code;
  const char* name;
  const char* kind;
  const char* posted;
  const char* ok;
  const char* cancel;
  const char* columns[4];
  const char* rows[3][4];
};

const Texts kLatin = {
    "Journal voucher",
    "Journal voucher entry",
    "Voucher no.",
    "Description",
    "Type",
    "Posted",
    "Save",
    "Cancel",
    {"No.", "Account", "Debit", "Credit"},
    {{"1", "1-01-001", "1500.00", ""}, {"2", "2-10-004", "", "1500.00"}, {"3", "", "", ""}}};
const Texts kArabic = {
    "قيد يومية",
    "إدخال قيد يومية",
    "رقم القيد",
    "البيان",
    "النوع",
    "مرحل",
    "حفظ",
    "إلغاء",
    {"م", "الحساب", "مدين", "دائن"},
    {{"1", "1-01-001", "1500.00", ""}, {"2", "2-10-004", "", "1500.00"}, {"3", "", "", ""}}};

// The journal-voucher grid of the test form, painted with the framework's painting routines.
class VoucherGrid : public DrawGrid {
 public:
  VoucherGrid(Component* owner, const Texts& t, T_Language lang) : DrawGrid(owner), texts_(t), lang_(lang) {
    set_col_count(4);
    set_row_count(kRows);
    set_fixed_cols(0);
    set_fixed_rows(1);
    set_default_row_height(20);
    set_col_width(0, 30);
    set_col_width(1, 110);
    set_col_width(2, 90);
    set_col_width(3, 90);
    // More lines than show: the grid scrolls, with its bar on the side the reader ends at.
    set_scroll_bars(ScrollBars::ssVertical);
  }
  static constexpr int kRows = 9;

 protected:
  void draw_cell(Canvas& canvas, int col, int row, const Rect& rect, unsigned state) override {
    const bool header = row == 0;
    const std::string text = header ? texts_.columns[col] : row <= 3 ? texts_.rows[row - 1][col] : "";
    const Color colour = header                                                       ? 0xD9D9D9
                         : (state & static_cast<unsigned>(GridDrawState::gdSelected)) ? 0xF7E3CC
                                                                                      : clWhite;
    const int align = header ? 2 : (col >= 2 ? 1 : (lang_ == T_Language::ARABIC ? 1 : 0));
    Paint_Grid_Cell(canvas, rect, colour, text, lang_, T_Control_Type::IS_EDIT_COLUMN, align, &font(), '0',
                    '0', '1', '0', '0', header ? '1' : '0');
  }

 private:
  const Texts& texts_;
  T_Language lang_;
};

// A window-less control that paints check glyphs and a 3-D cell frame with the painting routines.
class GlyphStrip : public GraphicControl {
 public:
  GlyphStrip(Component* owner, bool rtl) : GraphicControl(owner), rtl_(rtl) {}
  void paint(Canvas& canvas) override {
    for (int i = 0; i < 3; ++i)
      Draw_Check_Glyph(canvas, Rect::from_bounds(i * 18, 0, 17, 17), clBtnFace, i != 2, i == 2 ? 2 : i);
    Draw_Cell_Frame(canvas, Rect{60, 0, width(), 17}, true, clWindow, rtl_);
  }

 private:
  bool rtl_;
};

// The caption bar paints its title with a shadow (the caption painter of the framework).
class TitleBar : public CustomPanel {
 public:
  TitleBar(Component* owner, std::string title, bool rtl)
      : CustomPanel(owner), title_(std::move(title)), rtl_(rtl) {}
  void paint(Canvas& canvas) override {
    CustomPanel::paint(canvas);
    O_Text_Attributes a;
    a.Font_astext = "Tahoma,8388608,12,1000";
    a.ShadowColor = 0xC0C0C0;
    a.ShadowDistance = 2;
    a.ShadowDirection = TShadowDirection::edDownRight;
    canvas.brush().style = BrushStyle::bsClear;
    Draw_Effect_Text(&canvas, title_, client_rect().inflated(-8, -2), &a, VerticalAlignment::taVerticalCenter,
                     rtl_ ? Alignment::taRightJustify : Alignment::taLeftJustify);
  }

 private:
  std::string title_;
  bool rtl_;
};

// Builds the form at its Latin (designed) positions, in the texts of one language.
std::unique_ptr<Form> build_form(const Texts& t, T_Language lang) {
  auto form = std::make_unique<Form>(nullptr);
  form->set_name("TEST_FORM");
  form->set_caption(t.caption);
  form->set_client_size(460, 330);
  form->font().set_name("Tahoma");
  form->font().set_size(8);
  form->font().set_color(clWindowText);
  auto place = [&](Control* c, const char* name, int l, int top, int w, int h) {
    c->set_name(name);
    c->set_parent(form.get());
    c->set_bounds(l, top, w, h);
  };
  const bool rtl = lang == T_Language::ARABIC;
  auto* bar = new TitleBar(form.get(), t.title, rtl);
  place(bar, "TITLE_BAR", 0, 0, 460, 34);
  bar->set_show_caption(false);
  auto label = [&](const char* name, const char* text, int l, int top) {
    auto* lab = new Label(form.get());
    lab->set_auto_size(false);
    lab->set_text(text);
    place(lab, name, l, top, 80, 16);
    return lab;
  };
  label("LBL_CODE", t.code, 10, 48);
  auto* code = new Edit(form.get());
  place(code, "EDT_CODE", 95, 45, 90, 21);
  code->set_text("000125");
  label("LBL_NAME", t.name, 10, 76);
  auto* name = new Edit(form.get());
  place(name, "EDT_NAME", 95, 73, 250, 21);
  name->set_text(rtl ? "قيد إثبات المصروفات" : "Monthly expenses");
  label("LBL_KIND", t.kind, 10, 104);
  auto* kind = new ComboBox(form.get());
  place(kind, "CMB_KIND", 95, 101, 130, 21);
  kind->set_items(rtl ? std::vector<std::string>{"عام", "تسوية"}
                      : std::vector<std::string>{"General", "Adjustment"});
  kind->set_item_index(0);
  auto* posted = new CheckBox(form.get());
  place(posted, "CHK_POSTED", 250, 103, 100, 18);
  posted->set_text(t.posted);
  auto* glyphs = new GlyphStrip(form.get(), rtl);
  place(glyphs, "GLYPHS", 360, 48, 90, 17);
  auto* grid = new VoucherGrid(form.get(), t, lang);
  place(grid, "GRID", 10, 135, 325, 86);
  grid->set_grid_line_width(1);
  auto* ok = new PushButton(form.get());
  place(ok, "BTN_OK", 280, 295, 80, 25);
  ok->set_text(t.ok);
  auto* cancel = new PushButton(form.get());
  place(cancel, "BTN_CANCEL", 370, 295, 80, 25);
  cancel->set_text(t.cancel);
  auto* progress = new ProgressBar(form.get());
  place(progress, "PROGRESS", 10, 300, 150, 14);
  progress->set_position(60);
  for (Control* c : {static_cast<Control*>(code), static_cast<Control*>(name), static_cast<Control*>(kind),
                     static_cast<Control*>(posted), static_cast<Control*>(grid), static_cast<Control*>(ok),
                     static_cast<Control*>(cancel)}) {
    if (auto* wc = dynamic_cast<WinControl*>(c)) wc->set_tab_stop(true);
  }
  return form;
}

// What the framework does on a switch to a right-to-left language: every control keeps Qt's
// left-to-right geometry, takes right-to-left text, and moves to its mirror place.
void switch_to_right_to_left(WinControl& parent) {
  for (int i = 0; i < parent.control_count(); ++i) {
    Control* c = parent.control(i);
    c->set_bidi_mode(BiDiMode::bdRightToLeft);
    c->mirror_in_parent();
    if (auto* wc = dynamic_cast<WinControl*>(c)) switch_to_right_to_left(*wc);
  }
}

std::string output_folder() {
  const char* env = std::getenv("ZYL_TEST_OUTPUT");
  const std::string dir =
      env && *env ? env : (std::filesystem::temp_directory_path() / "zyl-test-output").string();
  std::filesystem::create_directories(dir);
  return dir;
}

TEST(TestForm, TheArabicFormIsTheMirrorImageOfTheLatinOneByTheFrameworksOwnPositions) {
  Application::instance();
  auto latin = build_form(kLatin, T_Language::LATIN);
  auto arabic = build_form(kArabic, T_Language::ARABIC);
  switch_to_right_to_left(*arabic);
  latin->show();
  arabic->show();

  const int width = latin->client_width();
  for (int i = 0; i < latin->control_count(); ++i) {
    Control* l = latin->control(i);
    Control* a = arabic->find_component(l->name()) ? static_cast<Control*>(arabic->find_component(l->name()))
                                                   : nullptr;
    ASSERT_NE(a, nullptr) << l->name();
    SCOPED_TRACE(l->name());
    EXPECT_EQ(a->left(), width - l->left() - l->width());
    EXPECT_EQ(a->top(), l->top());
    // Qt shows the control exactly where the framework put it: nothing was mirrored twice.
    if (auto* wc = dynamic_cast<WinControl*>(a)) {
      // (A control's client area starts after a scroll bar on its left.)
      EXPECT_EQ(wc->client_to_screen({0, 0}).x - wc->client_origin().x - arabic->client_to_screen({0, 0}).x,
                a->left());
    }
  }

  Bitmap shot_latin, shot_arabic;
  ASSERT_TRUE(render_control(*latin, shot_latin));
  ASSERT_TRUE(render_control(*arabic, shot_arabic));
  const std::string dir = output_folder();
  EXPECT_TRUE(shot_latin.save_to_file(dir + "/test_form_latin.png"));
  EXPECT_TRUE(shot_arabic.save_to_file(dir + "/test_form_arabic.png"));

  // The title's shadow and the grid are painted by the routines on the screen, not only in bitmaps:
  // the header cells' gray shows on both forms, on the left of the Latin grid and the right of the
  // Arabic one.
  auto* grid_l = static_cast<Control*>(latin->find_component("GRID"));
  auto* grid_a = static_cast<Control*>(arabic->find_component("GRID"));
  EXPECT_EQ(shot_latin.pixel(grid_l->left() + 5, grid_l->top() + 5), 0xD9D9D9);
  EXPECT_EQ(shot_arabic.pixel(grid_a->left() + grid_a->width() - 5, grid_a->top() + 5), 0xD9D9D9);
  EXPECT_NE(shot_latin.pixel(grid_l->left() + grid_l->width() - 2, grid_l->top() + 5), 0xD9D9D9);

  // The grid's scroll bar stands where the reader's lines end: on the right of the Latin grid, on
  // the left of the Arabic one, clear of its first column.
  auto* grid_rtl = static_cast<WinControl*>(grid_a);
  const int bar = grid_rtl->width() - grid_rtl->client_width();
  ASSERT_GT(bar, 0);
  EXPECT_EQ(grid_rtl->client_origin().x, bar);
  const int mid = grid_a->top() + grid_a->height() / 2;
  EXPECT_EQ(shot_arabic.pixel(grid_a->left() + bar / 2, mid), shot_latin.pixel(grid_l->left() + grid_l->width() - bar / 2, mid))
      << "the same bar, mirrored";
  EXPECT_NE(shot_arabic.pixel(grid_a->left() + grid_a->width() - bar / 2, mid),
            shot_arabic.pixel(grid_a->left() + bar / 2, mid));

  // The edits' texts start where the reader starts: on the left of the Latin edit, on the right of
  // the Arabic one.
  auto ink = [](const Bitmap& shot, const Control& c) {
    int first = -1, last = -1;
    for (int x = c.left() + 3; x < c.left() + c.width() - 3; ++x) {
      for (int y = c.top() + 3; y < c.top() + c.height() - 3; ++y) {
        if (red_of(shot.pixel(x, y)) < 0x80 && green_of(shot.pixel(x, y)) < 0x80) {
          if (first < 0) first = x - c.left();
          last = x - c.left();
          break;
        }
      }
    }
    return std::pair<int, int>(first, last);
  };
  for (const char* edit : {"EDT_NAME", "EDT_CODE"}) {
    SCOPED_TRACE(edit);
    auto* l = static_cast<Control*>(latin->find_component(edit));
    auto* a = static_cast<Control*>(arabic->find_component(edit));
    const auto [l_first, l_last] = ink(shot_latin, *l);
    const auto [a_first, a_last] = ink(shot_arabic, *a);
    ASSERT_GE(l_first, 0);
    ASSERT_GE(a_first, 0);
    EXPECT_LT(l_first, 8);
    EXPECT_LT(l_last, l->width() * 3 / 4);
    EXPECT_GT(a_last, a->width() - 9);
    EXPECT_GT(a_first, a->width() / 4);
  }
}

}  // namespace
}  // namespace zyl
