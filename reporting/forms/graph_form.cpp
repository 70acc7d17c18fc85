/*
 * Shows a list of labelled values as a chart in a fixed-size dialog, with a button bar to change
 * the kind of chart, switch 3D, print and close. Titles and values pile up in the form's lists,
 * and Draw_Graph hands the current kind and the full list of points to Chart1. A kind button
 * reaches the same path through its tag, while the 3D switch acts on the chart directly. The 3D
 * button and the printing are free functions, so they work with a form or chart passed in from
 * elsewhere.
 */
#include "reporting/forms/graph_form.h"

#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "platform/ui/buttons.h"
#include "platform/ui/graphics.h"
#include "platform/ui/printer.h"

namespace zyl {

namespace {

constexpr int kBar_Height = 30;

struct T_Kind_Caption {
  const char* name;
  const char* arabic;
  const char* latin;
};
// The row index becomes the button's tag and is later cast to platform::ChartKind, so the rows
// must stay in that enum's order. The constructor's loop and the range check in Draw_Graph both
// count on six rows.
constexpr T_Kind_Caption kKinds[] = {{"AREA_BTN", "مساحة", "Area"},   {"HBAR_BTN", "أفقي", "Horz. Bar"},
                                     {"BAR_BTN", "أعمدة", "Bar"},     {"LINE_BTN", "خطي", "Line"},
                                     {"POINT_BTN", "نقاط", "Point"}, {"PIE_BTN", "دائري", "Pie"}};

}  // namespace

TO_Graph_Rep_Tbl_Data::TO_Graph_Rep_Tbl_Data(platform::Component* owner, std::string_view session_id,
                                             T_Language language)
    : platform::Form(owner), f_session_id(session_id), f_language(language) {
  set_name("TO_Graph_Rep_Tbl_Data");
  set_border_style(platform::FormBorderStyle::bsDialog);
  set_position(platform::Position::poScreenCenter);
  set_client_size(640, 480);
  const bool latin = Lang_Direction(language) != 0;
  set_text(latin ? "Graph" : "رسم بياني");
  for (int tag = 0; tag < 6; ++tag) {
    auto* b = new platform::SpeedButton(this);
    b->set_name(kKinds[tag].name);
    b->set_parent(this);
    b->set_tag(tag);
    b->set_group_index(1);
    b->set_text(latin ? kKinds[tag].latin : kKinds[tag].arabic);
    // Buttons are 66 wide at a step of 68: tag 5 starts at 4 + 5 * 68 = 344 and ends at 410. The
    // 3D switch then takes 416 to 468, just short of Close_Btn at 472 in the 640-wide client area.
    b->set_bounds(4 + tag * 68, 3, 66, kBar_Height - 6);
    b->on_click = [this](platform::Component& sender) { Chart_Button_Click(sender); };
    Kind_Buttons.push_back(b);
  }
  // The bar button shows pressed while the chart opens as a pie, as it always has.
  Kind_Buttons[2]->set_down(true);
  // The 3D switch, after a gap.
  Three_D_Btn = New_Three_D_Btn(*this, [this] { Chart_Button_Click_3D(); });
  Three_D_Btn->set_bounds(4 + 6 * 68 + 4, 3, 52, kBar_Height - 6);
  Print_Btn = new platform::PushButton(this);
  Print_Btn->set_name("Print_btn");
  Print_Btn->set_parent(this);
  Print_Btn->set_text(latin ? "Print" : "طباعة");
  Print_Btn->set_bounds(client_width() - 4 - 80, 3, 80, kBar_Height - 6);
  Print_Btn->on_click = [this](platform::Component&) { Print_btnClick(); };
  Close_Btn = new platform::PushButton(this);
  Close_Btn->set_name("Close_Btn");
  Close_Btn->set_parent(this);
  Close_Btn->set_text(latin ? "Close" : "إغلاق");
  // Placed from Print_Btn's unmirrored left edge (556 - 4 - 80 = 472), so the mirroring has to
  // wait until the bounds are set.
  Close_Btn->set_bounds(Print_Btn->left() - 4 - 80, 3, 80, kBar_Height - 6);
  Close_Btn->set_cancel(true);
  Close_Btn->on_click = [this](platform::Component&) { Close_BtnClick(); };
  if (!latin) {
    // A right-to-left form reads from the right: the bar's buttons take their mirror places.
    Print_Btn->mirror_in_parent();
    Close_Btn->mirror_in_parent();
    for (platform::SpeedButton* b : Kind_Buttons) b->mirror_in_parent();
    Three_D_Btn->mirror_in_parent();
  }
  Chart1 = new platform::Chart(this);
  Chart1->set_name("Chart1");
  Chart1->set_parent(this);
  Chart1->set_bounds(0, kBar_Height, client_width(), client_height() - kBar_Height);
  Chart1->set_kind(platform::ChartKind::ckPie);
  // Must agree with the pressed state New_Three_D_Btn gives its button.
  Chart1->set_three_d(true);
  set_bidi_mode(latin ? platform::BiDiMode::bdLeftToRight : platform::BiDiMode::bdRightToLeft);
}

// The handler keeps `on_toggle` for as long as the button exists, so whatever it captures must
// live that long too. It runs after the click and receives no state; the caller reads down()
// itself.
platform::SpeedButton* New_Three_D_Btn(platform::WinControl& form, std::function<void()> on_toggle) {
  auto* button = new platform::SpeedButton(&form);
  button->set_name("THREE_D_BTN");
  button->set_parent(&form);
  // A group of its own that may be all up: it toggles.
  button->set_group_index(2);
  button->set_allow_all_up(true);
  button->set_text("3D");
  button->set_down(true);
  button->on_click = [toggle = std::move(on_toggle)](platform::Component&) { toggle(); };
  return button;
}

// Empties points and titles but keeps the chosen kind, so the next values are drawn the same way.
void TO_Graph_Rep_Tbl_Data::Clear_Values() {
  F_values_List.clear();
  f_titles.clear();
  Chart1->set_title(f_titles);
  Draw_Graph();
}

void TO_Graph_Rep_Tbl_Data::Add_Title(const std::string& text) {
  f_titles.push_back(text);
  Chart1->set_title(f_titles);
}

void TO_Graph_Rep_Tbl_Data::Add_Value(const std::string& label, long double value) {
  // The label carries the number as text, made from the long double; only the plotted point is
  // narrowed to double.
  F_values_List.push_back({label + " " + Num2Text(value), static_cast<double>(value)});
  Draw_Graph();
}

void TO_Graph_Rep_Tbl_Data::Draw_Graph() {
  // A kind outside 0 to 5, such as -1, becomes ckNone; the points are still passed on.
  const platform::ChartKind kind =
      F_GraphType >= 0 && F_GraphType <= 5 ? static_cast<platform::ChartKind>(F_GraphType) : platform::ChartKind::ckNone;
  Chart1->set_kind(kind);
  Chart1->set_points(F_values_List);
}

void TO_Graph_Rep_Tbl_Data::GraphType(int kind) {
  if (kind == F_GraphType) return;
  F_GraphType = kind;
  Draw_Graph();
}

void TO_Graph_Rep_Tbl_Data::Print_btnClick() { Print_Chart(*Chart1); }

// Copies the button's state instead of flipping the chart's, so the two cannot drift apart.
void TO_Graph_Rep_Tbl_Data::Chart_Button_Click_3D() { Chart1->set_three_d(Three_D_Btn->down()); }

void TO_Graph_Rep_Tbl_Data::Close_BtnClick() { close(); }

void Print_Chart(platform::Chart& chart) {
  if (!platform::Printer::installed()) return;
  platform::PrintDialogOptions options;
  if (!platform::Printer::execute_dialog(options)) return;
  platform::Printer& printer = platform::Printer::current();
  // The orientation is put back at the end even when rendering or begin_doc fails.
  const platform::PrinterOrientation kept = printer.orientation();
  printer.set_orientation(platform::PrinterOrientation::poLandscape);
  printer.set_copies(options.copies);
  platform::Bitmap picture;
  // The chart as it shows, in 3D too; the copies the printer cannot make itself painted here.
  if (chart.render(picture) && printer.begin_doc()) {
    for (int copy = 0; copy < printer.copies_to_paint(); ++copy) {
      // Pages are started only between copies: three painted copies call new_page twice.
      if (copy > 0) printer.new_page();
      // Stretched over the whole page, whatever the picture's own proportions.
      printer.canvas().stretch_draw(platform::Rect{0, 0, printer.page_width(), printer.page_height()}, picture);
    }
    printer.end_doc();
  }
  printer.set_orientation(kept);
}

void TO_Graph_Rep_Tbl_Data::Chart_Button_Click(platform::Component& sender) {
  auto* button = dynamic_cast<platform::SpeedButton*>(&sender);
  // A sender that is not a SpeedButton gives -1, which Draw_Graph shows as ckNone.
  GraphType(button ? static_cast<int>(button->tag()) : -1);
}

}  // namespace zyl
