#include "reporting/forms/customize_form.h"

#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/lists.h"
#include "platform/ui/misc_controls.h"
#include "reporting/forms/ro_form.h"
#include "reporting/model/report.h"
#include "reporting/model/report_items.h"
#include "reporting/output/report_config.h"
#include "reporting/tables/rep_column.h"
#include "reporting/tables/rep_table.h"

namespace zyl {

namespace {

constexpr int kSection_Height = 150, kList_Height = 120, kWidth = 560;

struct T_Section_Caption {
  const char* name;
  const char* arabic;
  const char* latin;
  const char* title_arabic;
  const char* title_latin;
};
constexpr T_Section_Caption kSections[] = {
    {"HEADER", "عناصر رأس الصفحة", "Page Header Items", "العنوان", "Title"},
    {"FOOTER", "عناصر ذيل الصفحة", "Page Footer Items", "العنوان", "Title"},
    {"COLUMNS", "الأعمدة", "Columns Items", "العنوان", "Caption"}};

}  // namespace

TReport_Customize_Form::TReport_Customize_Form(platform::Component* owner, O_ROForm& form)
    : platform::Form(owner), F_Form(form), f_language(form.Language()) {
  set_name("REPORT_CUSTOMIZE_FORM");
  set_border_style(platform::FormBorderStyle::bsDialog);
  set_position(platform::Position::poScreenCenter);
  const bool latin = Lang_Direction(f_language) != 0;
  set_text(latin ? "Customize Report" : "تخصيص التقرير");
  for (int s = 0; s < 3; ++s) {
    T_Section_Ctrls& c = Sections[s];
    const T_Section_Caption& caption = kSections[s];
    const auto make_label = [&](const std::string& text, int left, int top, int width) {
      auto* l = new platform::Label(this);
      l->set_parent(this);
      l->set_text(text);
      l->set_bounds(left, top, width, 18);
      return l;
    };
    c.frame = make_label(latin ? caption.latin : caption.arabic, 10, 0, 300);
    c.frame->set_name(std::string(caption.name) + "_FRAME");
    c.list = new platform::CheckListBox(this);
    c.list->set_name(std::string(caption.name) + "_LIST");
    c.list->set_parent(this);
    c.list->on_select = [this, s](platform::Component&) { Show_Row(static_cast<T_Section>(s)); };
    c.width = new platform::Edit(this);
    c.width->set_name(std::string(caption.name) + "_WIDTH");
    c.width->set_parent(this);
    c.caption = new platform::Edit(this);
    c.caption->set_name(std::string(caption.name) + "_CAPTION");
    c.caption->set_parent(this);
    c.width->on_change = [this, s](platform::Component&) { Take_Edits(static_cast<T_Section>(s)); };
    c.caption->on_change = [this, s](platform::Component&) { Take_Edits(static_cast<T_Section>(s)); };
    make_label(latin ? "Width" : "العرض", 330, 0, 200)->set_name(std::string(caption.name) + "_WIDTH_LBL");
    make_label(latin ? caption.title_latin : caption.title_arabic, 330, 0, 200)
        ->set_name(std::string(caption.name) + "_CAPTION_LBL");
  }
  Apply_Btn = new platform::PushButton(this);
  Apply_Btn->set_name("PROCESS_BTN");
  Apply_Btn->set_parent(this);
  Apply_Btn->set_text(latin ? "Apply" : "تشغيل");
  Apply_Btn->on_click = [this](platform::Component&) { Save_Report_Props(); };
  set_bidi_mode(latin ? platform::BiDiMode::bdLeftToRight : platform::BiDiMode::bdRightToLeft);
  Fill_Form();
}

void TReport_Customize_Form::Fill_Form() {
  O_CustomReport& report = F_Form.Get_Report();
  for (T_Section_Ctrls& c : Sections) c.rows.clear();
  const auto row_of = [this](O_Rep_Custom_Item& item, const O_Text& caption) {
    T_Row row;
    row.item = &item;
    row.id = item.Name;
    row.width = item.Width;
    row.locked = item.Item_Mode() == T_Rep_Item_Mode::imAlwaysVisible;
    row.caption = row.old_caption = caption.Get(f_language);
    return row;
  };
  for (int b = 0; b < report.Band_Count(); ++b) {
    O_BLOCK& band = *report.Get_Band(b);
    const bool header = &band == report.PagehCtrl(), footer = &band == report.PageFCtrl();
    auto* table = dynamic_cast<o_rep_table_abs*>(&band);
    if (!header && !footer && table == nullptr) continue;
    if (table != nullptr) {
      for (int i = 0; i < table->Column_Count(); ++i) {
        O_Rep_Column& column = *table->Get_Column(i);
        if (column.Item_Mode() == T_Rep_Item_Mode::imAlwaysHidden) continue;
        T_Row row = row_of(column, column.Get_Header_Caption());
        row.visible = column.Item_Mode() != T_Rep_Item_Mode::imHidden;
        Sections[csColumns].rows.push_back(row);
      }
      continue;
    }
    for (int i = 0; i < band.Item_Count(); ++i) {
      O_Rep_Custom_Item& item = *band.Get_Item(i);
      const T_Rep_Item_Mode mode = item.Item_Mode();
      if (mode == T_Rep_Item_Mode::imAlwaysHidden) continue;
      // A value showing a criteria control is named as that control is on the criteria form.
      T_Rep_Control_Value control;
      if (auto* value = dynamic_cast<O_Rep_Value_Item*>(&item);
          value != nullptr && !Trim_Text(value->Control_Id).empty() && report.Host != nullptr &&
          report.Host->Get_Control(value->Control_Id, control))
        item.Caption.Assign(control.caption.arabic, control.caption.latin);
      T_Row row = row_of(item, item.Caption);
      row.visible = mode == T_Rep_Item_Mode::imVisible || mode == T_Rep_Item_Mode::imAlwaysVisible;
      Sections[header ? csHeader : csFooter].rows.push_back(row);
    }
  }
  // The sections with more than one entry, one under another.
  int top = 8;
  for (T_Section_Ctrls& c : Sections) {
    const bool shown = c.rows.size() > 1;
    std::vector<std::string> names;
    for (const T_Row& r : c.rows) names.push_back(r.caption.empty() ? r.id : r.caption);
    c.list->set_items(names);
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      c.list->set_checked(static_cast<int>(i), c.rows[i].visible);
      c.list->set_item_enabled(static_cast<int>(i), !c.rows[i].locked);
    }
    for (platform::Control* ctrl : {static_cast<platform::Control*>(c.frame), static_cast<platform::Control*>(c.list),
                                    static_cast<platform::Control*>(c.width), static_cast<platform::Control*>(c.caption)})
      ctrl->set_visible(shown);
    const std::string prefix = c.frame->name().substr(0, c.frame->name().size() - 6);
    for (const char* suffix : {"_WIDTH_LBL", "_CAPTION_LBL"})
      if (auto* l = dynamic_cast<platform::Control*>(find_component(prefix + suffix))) {
        l->set_visible(shown);
        l->set_bounds(330, top + (std::string(suffix) == "_WIDTH_LBL" ? 24 : 74), 200, 18);
      }
    if (!shown) continue;
    c.frame->set_bounds(10, top, 300, 18);
    c.list->set_bounds(10, top + 22, 310, kList_Height);
    c.width->set_bounds(330, top + 44, 80, 22);
    c.caption->set_bounds(330, top + 94, 220, 22);
    top += kSection_Height;
  }
  Apply_Btn->set_bounds(kWidth / 2 - 50, top + 4, 100, 26);
  set_client_size(kWidth, top + 40);
}

void TReport_Customize_Form::Show_Row(T_Section section) {
  T_Section_Ctrls& c = Sections[section];
  const int i = c.list->item_index();
  if (i < 0 || i >= static_cast<int>(c.rows.size())) return;
  c.width->set_text_silently(std::to_string(c.rows[static_cast<std::size_t>(i)].width));
  c.caption->set_text_silently(c.rows[static_cast<std::size_t>(i)].caption);
}

void TReport_Customize_Form::Take_Edits(T_Section section) {
  T_Section_Ctrls& c = Sections[section];
  const int i = c.list->item_index();
  if (i < 0 || i >= static_cast<int>(c.rows.size())) return;
  T_Row& row = c.rows[static_cast<std::size_t>(i)];
  const std::string width = Trim_Text(c.width->text());
  if (!width.empty() && width.find_first_not_of("0123456789") == std::string::npos && width.size() < 6)
    row.width = std::stoi(width);
  row.caption = c.caption->text();
}

void TReport_Customize_Form::Save_Report_Props() {
  TRep_Config& config = F_Form.Rep_Config_Class();
  for (T_Section_Ctrls& c : Sections) {
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      T_Row& row = c.rows[i];
      if (row.id.empty() || row.item == nullptr) continue;
      O_Rep_Custom_Item& item = *row.item;
      const bool visible = row.locked || c.list->checked(static_cast<int>(i));
      bool changed = visible != row.visible || row.width != item.Width;
      if (!row.locked) item.Item_Mode(visible ? T_Rep_Item_Mode::imVisible : T_Rep_Item_Mode::imHidden);
      item.Width = row.width;
      if (&c == &Sections[csColumns] && row.caption != row.old_caption && !Trim_Text(row.caption).empty()) {
        item.Caption.Put(f_language, row.caption);
        changed = true;
      }
      if (changed) config.Put_Item(item);
    }
  }
  set_modal_result(platform::mrOk);
}

bool Customize_Report(O_ROForm& form) {
  TReport_Customize_Form customize(nullptr, form);
  return customize.show_modal() == platform::mrOk;
}

}  // namespace zyl
