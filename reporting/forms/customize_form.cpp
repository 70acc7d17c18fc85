/*
 * Lets the user show, hide, resize and retitle a report's items through three grids built alike.
 * The constructor creates the controls and columns; at the form's start Fill_Form reads the
 * report's bands into row lists and copies those into the grids; on Apply, Save_Report_Props reads
 * the grids back and finds the items again by a hidden id. The row lists keep the visibility first
 * shown, against which a change is detected. They hold plain pointers to the report's items, so
 * the report must not be rebuilt while the form is open.
 */
#include "reporting/forms/customize_form.h"

#include <algorithm>

#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/data_grid.h"
#include "platform/ui/application.h"
#include "platform/ui/misc_controls.h"
#include "reporting/forms/ro_form.h"
#include "reporting/model/report.h"
#include "reporting/model/report_items.h"
#include "reporting/output/report_config.h"
#include "reporting/tables/rep_column.h"
#include "reporting/tables/rep_table.h"

namespace zyl {

namespace {

constexpr int kWidth = 640, kMargin = 10, kFrame_Height = 20, kGrid_Height = 150;

struct T_Section_Caption {
  const char* name;
  const char* arabic;
  const char* latin;
  const char* title_latin;
};
// Indexed by T_Section, so the entries must stay in the order header, footer, columns. The name
// also makes the control names, such as HEADER_FRAME and HEADER_GRID.
constexpr T_Section_Caption kSections[] = {{"HEADER", "عناصر رأس الصفحة", "Page Header Items", "Title"},
                                           {"FOOTER", "عناصر ذيل الصفحة", "Page Footer Items", "Title"},
                                           {"COLUMNS", "الأعمدة", "Columns Items", "Caption"}};

const T_Form_Decl& Customize_Decl() {
  static const T_Form_Decl decl{.Id = "REPORT_CUSTOMIZE_FORM",
                                .ACaption = "تخصيص التقرير",
                                .LCaption = "Customize Report",
                                .Width = kWidth};
  return decl;
}

}  // namespace

// Col(csFooter, "WIDTH_COL") gives FOOTER_WIDTH_COL. Creating, filling and saving the grids all
// build their ids here, which keeps them in step.
std::string TReport_Customize_Form::Col(T_Section section, const char* what) {
  return std::string(section == csHeader ? "HEADER_" : section == csFooter ? "FOOTER_" : "COLUMN_") + what;
}

std::string TReport_Customize_Form::Name_Col(T_Section section) { return Col(section, "TEXT_COL"); }

TReport_Customize_Form::TReport_Customize_Form(platform::Component* owner, O_ROForm& form)
    : O_PForm(owner), F_Form(form) {
  set_name("REPORT_CUSTOMIZE_FORM");
  set_position(platform::Position::poScreenCenter);
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("تشغيل", "Apply");
  prop->OnDoIt = [this](platform::Component*) { Save_Report_Props(); };
  prop->OnStartForm = [this](platform::Component*) { Fill_Form(); };
  Build_Form_Decl(*this, Customize_Decl(), O_Custom_Bar::kHeight);
  using enum T_Control_Mode;
  for (int s = 0; s < 3; ++s) {
    T_Section_Ctrls& c = Sections[s];
    const T_Section_Caption& caption = kSections[s];
    const bool columns = s == csColumns;
    c.frame = new platform::Label(this);
    c.frame->set_name(std::string(caption.name) + "_FRAME");
    c.frame->set_parent(this);
    c.grid = new O_Grid(this);
    c.grid->set_name(std::string(caption.name) + "_GRID");
    c.grid->ID(std::string(caption.name) + "_GRID");
    c.grid->set_parent(this);
    c.grid->Host = &Grid_Host();
    c.grid->No_PopupMenu(true);
    // Starts again for each grid, so positions follow the add calls below: name 0, visible 1, id
    // 2, width 3, title 4.
    int order = 0;
    const auto add = [&](const std::string& id, T_Control_Type kind, int width, const char* a, const char* l,
                         T_Control_Mode mode) {
      O_Column* col = c.grid->Add_column(id, kind);
      col->Order(order++);
      col->Col_Width(width);
      col->Caption().Assign(a, l);
      col->Single_Value(LOGIC_TRUE);
      col->F_Saved2Disk = false;
      col->Start_Mode(mode);
      col->Init_Mode();
    };
    add(Name_Col(static_cast<T_Section>(s)), T_Control_Type::IS_TEXT_COLUMN, 220, "الإسم", "Name",
        CONTROL_IS_DISPLAYED_NON_STOP);
    const auto section = static_cast<T_Section>(s);
    add(Col(section, "VISIBLE_COL"), T_Control_Type::IS_CHECK_COLUMN, 60, "مرئي", "Visible", CONTROL_IS_EDITED);
    // The hidden key of the row: Save_Report_Props looks the item up by this text and not by the
    // row's position.
    add(Col(section, "ID_COL"), T_Control_Type::IS_EDIT_COLUMN, 60, "", "", CONTROL_IS_ALWAYS_HIDDEN);
    add(Col(section, "WIDTH_COL"), T_Control_Type::IS_NUM_COLUMN, 70, "العرض", "Width", CONTROL_IS_EDITED);
    // Only a column's caption is the user's to change; an item's title is shown.
    add(Col(section, "TITLE_COL"), T_Control_Type::IS_TEXT_COLUMN, 220, "العنوان", caption.title_latin,
        columns ? CONTROL_IS_EDITED : CONTROL_IS_DISPLAYED_NON_STOP);
    // Exists in the columns grid alone, so code touching it must first check for csColumns.
    if (columns) add(Col(section, "OLD_CAPTION_COL"), T_Control_Type::IS_TEXT_COLUMN, 60, "", "", CONTROL_IS_ALWAYS_HIDDEN);
    // The rows are the report's items; none is added or removed here.
    c.grid->Append = LOGIC_FALSE;
    c.grid->F_Saved2Disk = false;
  }
  Register_Controls();
}

void TReport_Customize_Form::Fill_Form() {
  // The rows are the report's items: clearing them would leave nothing to apply.
  Hide_Button("SYS_BTN_CLEAR_FORM");
  O_CustomReport& report = F_Form.Get_Report();
  const T_Language language = Language();
  // The loops below append, so a second start of the form would otherwise list the items twice.
  for (T_Section_Ctrls& c : Sections) c.rows.clear();
  // The caption is passed in because a table column shows its header caption and a page item its
  // own. Visibility is left to the caller, as columns and page items judge their modes
  // differently.
  const auto row_of = [language](O_Rep_Custom_Item& item, const O_Text& caption) {
    T_Row row;
    row.item = &item;
    row.id = item.Name;
    row.width = item.Width;
    row.locked = item.Item_Mode() == T_Rep_Item_Mode::imAlwaysVisible;
    row.caption = caption.Get(language);
    return row;
  };
  for (int b = 0; b < report.Band_Count(); ++b) {
    O_BLOCK& band = *report.Get_Band(b);
    const bool header = &band == report.PagehCtrl(), footer = &band == report.PageFCtrl();
    auto* table = dynamic_cast<o_rep_table_abs*>(&band);
    // A band that is neither the page header, the page footer nor a table has no grid here. The
    // columns of several tables go into one list, in band order.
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
      // Must follow the caption step above: the row copies the caption, and a value item is to be
      // listed under its control's name.
      T_Row row = row_of(item, item.Caption);
      row.visible = mode == T_Rep_Item_Mode::imVisible || mode == T_Rep_Item_Mode::imAlwaysVisible;
      Sections[header ? csHeader : csFooter].rows.push_back(row);
    }
  }
  // The grids with more than one row, one under another.
  int top = O_Custom_Bar::kHeight + kMargin;
  for (int s = 0; s < 3; ++s) {
    T_Section_Ctrls& c = Sections[s];
    const bool shown = c.rows.size() > 1;
    c.frame->set_text(language == T_Language::ARABIC ? kSections[s].arabic : kSections[s].latin);
    c.frame->set_visible(shown);
    c.grid->set_visible(shown);
    O_Grid& g = *c.grid;
    g.Language(language);
    for (O_Column* col : g.Cols().Items()) col->Language(language);
    g.Init_Data();
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      const T_Row& r = c.rows[i];
      // Item 0 goes into row 1, which is taken to exist after Init_Data; later items append a row.
      // With no items, row 1 keeps an empty id and is passed over on saving.
      const int row = i == 0 ? 1 : g.Add_Empty_Row();
      const auto section = static_cast<T_Section>(s);
      g.astext(Name_Col(section), row, r.caption.empty() ? r.id : r.caption);
      g.astext(Col(section, "VISIBLE_COL"), row, r.visible ? "1" : "0");
      g.astext(Col(section, "ID_COL"), row, r.id);
      g.astext(Col(section, "WIDTH_COL"), row, std::to_string(r.width));
      g.astext(Col(section, "TITLE_COL"), row, r.caption);
      if (s == csColumns) g.astext(Col(section, "OLD_CAPTION_COL"), row, r.caption);
      if (r.locked) g.Set_Active_Row(row, LOGIC_FALSE);
    }
    g.Adjust_Grid();
    // A grid left out has still been filled, so Save_Report_Props reads its rows back unchanged;
    // it just takes no room in the layout.
    if (!shown) continue;
    c.frame->set_bounds(kMargin, top, kWidth - 2 * kMargin, kFrame_Height);
    g.set_bounds(kMargin, top + kFrame_Height, kWidth - 2 * kMargin, kGrid_Height);
    g.Move_Top();
    // A shown grid takes 20 + 150 + 10 = 180 pixels, so two of them add 360 to the form's height.
    top += kFrame_Height + kGrid_Height + kMargin;
  }
  set_client_size(kWidth, top);
}

void TReport_Customize_Form::Save_Report_Props() {
  TRep_Config& config = F_Form.Rep_Config_Class();
  const T_Language language = Language();
  for (int s = 0; s < 3; ++s) {
    T_Section_Ctrls& c = Sections[s];
    O_Grid& g = *c.grid;
    const auto section = static_cast<T_Section>(s);
    // A cell typed and not yet left counts.
    if (g.visible() && g.force_valid_current_form_control() != LOGIC_TRUE) return;
    for (int row = 1; row <= g.Row_Count(); ++row) {
      const std::string id = Trim_Text(g.astext(Col(section, "ID_COL"), row));
      if (id.empty()) continue;
      const auto found = std::find_if(c.rows.begin(), c.rows.end(), [&](const T_Row& r) { return r.id == id; });
      if (found == c.rows.end() || found->item == nullptr) continue;
      T_Row& r = *found;
      O_Rep_Custom_Item& item = *r.item;
      const bool visible = r.locked || Trim_Text(g.astext(Col(section, "VISIBLE_COL"), row)) == "1";
      const long double typed = Str2Num(g.astext(Col(section, "WIDTH_COL"), row));
      // A width outside the range keeps the old one: with 120 set, typing 0 or 100000 leaves 120,
      // while 85.7 becomes 85.
      const int width = typed > 0 && typed < 100000 ? static_cast<int>(typed) : item.Width;
      // Worked out before the item is written, because item.Width still holds the old width here.
      bool changed = visible != r.visible || width != item.Width;
      if (!r.locked) item.Item_Mode(visible ? T_Rep_Item_Mode::imVisible : T_Rep_Item_Mode::imHidden);
      item.Width = width;
      if (s == csColumns) {
        const std::string caption = g.astext(Col(section, "TITLE_COL"), row);
        // Compared with the caption filled in at the start, so an untouched title is not written
        // to the item. A title blanked out is ignored and the item keeps its caption.
        if (caption != g.astext(Col(section, "OLD_CAPTION_COL"), row) && !Trim_Text(caption).empty()) {
          item.Caption.Put(language, caption);
          changed = true;
        }
      }
      if (changed) config.Put_Item(item);
    }
  }
  // A modal form ends with its result set (closing it would answer Cancel).
  set_modal_result(platform::mrOk);
}

bool Customize_Report(O_ROForm& form) {
  TReport_Customize_Form customize(&platform::Application::instance(), form);
  customize.session_id(form.session_id());
  customize.Complete_Creation();
  customize.set_full_permission();
  // Set before Start_Form, since Fill_Form takes the captions and the grids' language from it when
  // the form starts.
  customize.Language(form.Language());
  customize.Start_Form(&customize);
  return customize.show_modal() == platform::mrOk;
}

}  // namespace zyl
