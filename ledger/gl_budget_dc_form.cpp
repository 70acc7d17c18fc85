#include "ledger/gl_budget_dc_form.h"

#include <algorithm>

#include "controls/data_control.h"
#include "controls/dict_edit.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/module_config.h"
#include "forms/form_decl.h"
#include "foundation/text.h"
#include "grids/data_grid.h"
#include "ledger/jv_tables.h"

namespace zyl {

namespace {

constexpr int kDistr_Step = 25;  // between two pairs of distribution-code controls

}  // namespace

TB_GL_BUDGET_DC::TB_GL_BUDGET_DC(platform::Component* owner) : TB_GL_BUDGET(owner, true) {
  // The grid leaves room at its right for the templates the distribution-code edits are placed like.
  O_Grid& grid = Grid();
  const int right = 440;
  const int left = grid.left() + grid.width() + kDecl_Gap;
  set_client_size(left + right + kDecl_Margin, client_height());
  T_Placed place;
  T_Ctrl_Decl code{.Id = "DUMMY_DD_CTRL", .Kind = T_Decl_Kind::dkCode, .ACaption = "Dummy_DD_Ctrl",
                   .LCaption = "Dummy_DD_Ctrl"};
  place.Decl = &code;
  place.Left = left;
  place.Top = grid.top();
  place.Width = 240;
  place.Height = 22;
  place.Caption_Width = 120;
  auto* dummy = new o_id_edit(this);
  Place_Decl_Edit(*dummy, *this, place);
  dummy->set_visible(false);
  T_Ctrl_Decl name{.Id = "DUMMY_NAME"};
  place.Decl = &name;
  place.Left = left + 240 + kDecl_Gap;
  place.Width = right - 240 - kDecl_Gap;
  place.Caption_Width = 0;
  auto* dummy_name = new O_EDIT(this);
  Place_Decl_Edit(*dummy_name, *this, place);
  dummy_name->set_visible(false);
  Register_Controls();
  for (O_Control* c : {Ctrl("DUMMY_DD_CTRL"), Ctrl("DUMMY_NAME")})
    if (c) {
      c->F_Saved2Disk = false;
      c->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN);
    }
}

void TB_GL_BUDGET_DC::Notify_On_Activate() {
  // Built before the form's controls are activated, so the edits start as the designed ones do.
  if (!Started()) {
    // The budget table carries the ledger's distribution columns before any run is read or written.
    add_distr_columns_by_name(session_id(), ACC_BUDGET_TBL);
    Build_Distr_Ctrls();
  }
  TB_GL_BUDGET::Notify_On_Activate();
}

void TB_GL_BUDGET_DC::Clear_Distr_Ctrls() {
  for (O_Control* c : F_Controls_List) delete c;
  F_Controls_List.clear();
  for (O_Control* c : f_names) delete c;
  f_names.clear();
  Register_Controls();
}

void TB_GL_BUDGET_DC::Build_Distr_Ctrls() {
  Clear_Distr_Ctrls();
  load_distr_dicts(session_id(), "GL");
  int n = 0;
  for (const std::string& id : get_distr_dict_ids("GL")) Add_Distr_Ctrl(id, ++n);
  Register_Controls();
  Adjust_Slave_Ctrls();
}

void TB_GL_BUDGET_DC::Add_Distr_Ctrl(std::string_view dict_id, int n) {
  O_Control* code_template = Ctrl("DUMMY_DD_CTRL");
  O_Control* name_template = Ctrl("DUMMY_NAME");
  if (!code_template || !name_template) return;
  const O_Dict* dict = get_session_dict(session_id(), dict_id);
  const std::string id = "DISTR_" + std::to_string(n);
  const std::string name_id = "DISTR_NAME_" + std::to_string(n);
  const int top = Grid().top() + kDistr_Step * (n - 1);

  // The dictionary's own names caption its edit.
  const std::string acaption = dict ? std::string(dict->Obj_Name.AText()) : std::string(dict_id);
  const std::string lcaption = dict ? std::string(dict->Obj_Name.LText()) : std::string(dict_id);
  T_Ctrl_Decl decl{.Id = id, .Kind = T_Decl_Kind::dkCode, .ACaption = acaption, .LCaption = lcaption};
  T_Placed place{.Decl = &decl, .Left = code_template->left(), .Top = top, .Width = code_template->width(),
                 .Height = code_template->height(), .Caption_Width = code_template->Caption_Width()};
  auto* code = new o_id_edit(this);
  Place_Decl_Edit(*code, *this, place);
  code->Dict_ID(std::string(dict_id));
  code->Button_Visible(true);
  code->set_show_hint(true);
  // The code goes into every row of the run under its distribution column.
  code->Fld_Name("DA_" + Upper_Text(Trim_Text(dict_id)));
  code->F_Saved2Disk = false;
  code->set_tab_order(code_template->tab_order() + n);
  F_Controls_List.push_back(code);

  T_Ctrl_Decl name_decl{.Id = name_id};
  place = {.Decl = &name_decl, .Left = name_template->left(), .Top = top, .Width = name_template->width(),
           .Height = name_template->height(), .Caption_Width = 0};
  auto* name = new O_EDIT(this);
  Place_Decl_Edit(*name, *this, place);
  name->F_Saved2Disk = false;
  name->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED);
  f_names.push_back(name);

  // A code typed must exist (an empty one is accepted); the grid then shows that code's budget.
  code->OnValidate = [this, name_id](O_Control& c, T_Logic& ok) {
    if (!Valid_Code(c, name_id, false, "")) {
      ok = LOGIC_FALSE;
      return;
    }
    Load_Budget_Grid();
  };
  if (top + 30 > client_height()) set_client_size(client_width(), top + 30);
}

void TB_GL_BUDGET_DC::Add_Run_Codes(T_Budget_Run& run) const {
  run.menu_id = "B_GL_DC_BUDGET";
  run.distr.clear();
  for (O_Control* c : F_Controls_List) run.distr.push_back({c->Fld_Name(), Trim_Text(c->AsText())});
}

}  // namespace zyl
