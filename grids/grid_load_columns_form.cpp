/*
 * Lets the user choose and order columns, and writes the choice as a definition file. Both
 * constructors work from a T_Column_Choices; the grid one first reduces its grid to that list.
 * Construction builds the controls, places them by language and then has Start fill the panel from
 * the choices and the existing definition. Process takes the chosen ids back from the panel,
 * writes them and ends the modal loop, after which the Show functions release the form.
 */
#include "grids/grid_load_columns_form.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>

#include "controls/list_box.h"
#include "controls/panel_order_list.h"
#include "foundation/message_box.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "grids/custom_grid.h"
#include "grids/grid_import.h"
#include "platform/ui/bidi_text.h"
#include "platform/ui/buttons.h"
#include "platform/ui/misc_controls.h"

namespace zyl {

namespace {

constexpr int kLoadFormWidth = 520, kLoadFormHeight = 380;

// A column the user can fill from a file: not hidden unless it is saved, and then not a hidden
// dictionary column unless it is one of the grid's own (the distribution columns carry the grid's
// name); never a column that is neither saved nor editable.
bool Importable(const O_Column& c, const std::string& grid_name) {
  if (c.Hidden()) {
    if (!c.F_Saved2Disk) return false;
    // Only the control name is upper-cased here, so `grid_name` must arrive upper-cased. An empty
    // grid name is found in every name and excludes no column.
    if (c.Dictionary() != nullptr && Upper_Text(c.Ctrl_Name()).find(grid_name) == std::string::npos) return false;
  }
  return c.F_Saved2Disk || c.Is_Editable() == LOGIC_TRUE;
}

// The grid's importable columns, named by their controls, captioned by their headers.
T_Column_Choices Grid_Choices(O_Custom_Grid& grid) {
  T_Column_Choices choices;
  choices.Ini_File = Load_Ini_File_To_Write(grid);
  choices.Old_Ini_File = Get_Load_Ini_File_Name(grid);
  choices.Session_Id = grid.session_id();
  choices.Language = grid.Language();
  const std::string grid_name = Upper_Text(grid.name());
  for (O_Column* c : grid.Cols().Items())
    if (Importable(*c, grid_name))
      choices.Items.push_back({c->Ctrl_Name(), c->Ctrl_Caption(T_Language::ARABIC), c->Ctrl_Caption(T_Language::LATIN)});
  return choices;
}

}  // namespace

TO_Grid_Load_Columns_Form::TO_Grid_Load_Columns_Form(platform::Component* owner, O_Custom_Grid& grid)
    : TO_Grid_Load_Columns_Form(owner, Grid_Choices(grid)) {
  // This runs after the delegated constructor has finished, so Grid is still null while Start
  // first fills the lists; Start has to rely on f_choices alone.
  Grid = &grid;
}

TO_Grid_Load_Columns_Form::TO_Grid_Load_Columns_Form(platform::Component* owner, T_Column_Choices choices)
    : platform::Form(owner), f_choices(std::move(choices)) {
  set_name(Form_Id);
  set_client_size(kLoadFormWidth, kLoadFormHeight);
  F_Ini_File = f_choices.Ini_File;
  f_process = new platform::PushButton(this);
  f_process->set_name("PROCESS_BTN");
  f_process->set_parent(this);
  // The result of Process is dropped here; on a failed write the user learns of it from the
  // message Process shows.
  f_process->on_click = [this](platform::Component&) { Process(); };
  f_available = new platform::Label(this);
  f_available->set_parent(this);
  f_selected = new platform::Label(this);
  f_selected->set_parent(this);
  f_panel = new o_panel_order_list(this);
  f_panel->set_name("LOAD_ORDER_LIST");
  f_panel->set_parent(this);
  f_panel->session_id_external(f_choices.Session_Id);
  // The panel starts at y 60 because the two captions take y 40 to 56 above it; its size comes to
  // 510 by 310.
  f_panel->set_bounds(5, 60, kLoadFormWidth - 10, kLoadFormHeight - 70);
  f_panel->show_up_down_btns(LOGIC_TRUE);
  f_panel->hide_movment_btn(false);
  f_panel->max_selection(0);
  // Must follow the creation of the button, both labels and the panel, as it uses them all without
  // a null check.
  Apply_Language(f_choices.Language);
  Start();
}

TO_Grid_Load_Columns_Form::~TO_Grid_Load_Columns_Form() = default;

void TO_Grid_Load_Columns_Form::Apply_Language(T_Language language) {
  const bool arabic = language == Get_Lang1();
  // Wording and layout are decided separately: the first language picks the texts, the language's
  // direction picks the side. With a client width of 520 the button sits at x 425 for
  // right-to-left and at x 5 otherwise.
  const bool rtl = Lang_Direction(language) == 0;
  const std::string acaption = f_choices.ACaption.empty() ? "عمل ملف تعريف التحميل" : f_choices.ACaption;
  const std::string lcaption = f_choices.LCaption.empty() ? "Create Load Ini File" : f_choices.LCaption;
  set_caption(arabic ? acaption : lcaption);
  f_process->set_text(arabic ? "تشغيل" : "PROCESS");
  f_process->set_bounds(rtl ? client_width() - 5 - 90 : 5, 5, 90, 24);
  f_available->set_text(arabic ? "الأعمدة المتاحة" : "Available Columns");
  f_selected->set_text(arabic ? "الأعمدة المختارة" : "Selected Columns");
  f_panel->Language(language);
  // Each caption above its list.
  const auto above = [this, rtl](platform::Label& label, const platform::Control& list) {
    // The list's left edge is relative to the panel while the label lies on the form, so the
    // panel's own left is added.
    label.set_bounds(f_panel->left() + list.left(), 40, list.width(), 16);
    label.set_alignment(rtl ? platform::Alignment::taRightJustify : platform::Alignment::taLeftJustify);
  };
  above(*f_available, *f_panel->order_list());
  above(*f_selected, *f_panel->select_list());
  if (O_ListBox* list = f_panel->order_list(); list != nullptr && visible()) list->set_focus();
}

// Can be called again: both lists are emptied first, so choices not yet processed are replaced by
// those in the definition.
void TO_Grid_Load_Columns_Form::Start() {
  f_panel->clear_select_list();
  f_panel->clear_order_list();
  for (const T_Column_Choices::T_Choice& c : f_choices.Items) {
    const std::string name = Upper_Text(c.Name);
    std::string arabic = c.ACaption, latin = c.LCaption;
    // A caption of blanks alone also counts as missing, and the column then shows its name.
    if (Trim_Text(arabic).empty()) arabic = name;
    if (Trim_Text(latin).empty()) latin = name;
    f_panel->Add_raw_element(name, name, arabic, latin, nullptr);
  }
  f_panel->Refresh_Lists();
  // The existing definition's columns, chosen in its order.
  std::error_code ec;
  // The error-code form of exists does not throw; a path that cannot be checked counts as absent.
  // Process writes only F_Ini_File, so once that file exists the old one is no longer read.
  const std::string definition =
      !std::filesystem::exists(F_Ini_File, ec) && !f_choices.Old_Ini_File.empty() ? f_choices.Old_Ini_File : F_Ini_File;
  for (const std::string& listed : Read_Definition_Names(definition))
    f_panel->copy_selected_item(Upper_Text(Trim_Text(listed)));
  if (f_panel->select_list()->Items_Count() > 0) f_panel->select_list()->Selected_Item(0);
}

T_Result TO_Grid_Load_Columns_Form::Process() {
  // Set before the write, so Done alone does not tell that the file was written; the modal result,
  // set only at the end, does.
  Done = LOGIC_TRUE;
  std::error_code ec;
  const std::filesystem::path path(F_Ini_File);
  // A bare file name has no folder to create. A failure here is not reported by itself; opening
  // the file then fails and the check below catches it.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  // Binary mode keeps the "\r\n" below as written; text mode on Windows would turn it into
  // "\r\r\n".
  std::ofstream out(F_Ini_File, std::ios::binary | std::ios::trunc);
  for (const std::string& id : f_panel->Selected_Ids()) {
    const std::string line = Upper_Text(Trim_Text(id));
    if (!line.empty()) out << line << "\r\n";
  }
  out.close();
  // Tested after close, because closing flushes the buffer and a full disk may show only then. A
  // failed open leaves the stream failed too, so this one test covers both. The modal result stays
  // unset, leaving the form open for another try.
  if (!out) {
    Show_Info_Msg(f_choices.Language, "تعذرت كتابة الملف " + platform::isolate_path(F_Ini_File), "The file cannot be written: " + F_Ini_File);
    return -1;
  }
  set_modal_result(platform::mrOk);
  return 0;
}

void Show_Grid_Load_Columns_Form(O_Custom_Grid& grid) {
  auto form = std::make_unique<TO_Grid_Load_Columns_Form>(nullptr, grid);
  form->show_modal();
}

bool Show_Column_Choices_Form(T_Column_Choices choices) {
  auto form = std::make_unique<TO_Grid_Load_Columns_Form>(nullptr, std::move(choices));
  form->show_modal();
  // Read before the form is released on return. Both must hold: after a failed write Done is
  // already set, but closing the form without a later success does not give mrOk.
  return form->Done == LOGIC_TRUE && form->modal_result() == platform::mrOk;
}

}  // namespace zyl
