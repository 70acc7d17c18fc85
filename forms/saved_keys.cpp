/*
 * Lets the user pick one of the value sets a form saved for a company, to load or to delete it,
 * and asks for the caption of a new one. Both choosing functions build a chooser that is not yet
 * shown; its Start_Form lists the distinct keys and takes a lone key at once through OK_BtnClick.
 * The outcome comes back in OK_Close and Save_Id, which the functions read from the dialog they
 * still own. Loading accepts the automatic choice, while deletion resets OK_Close and waits for
 * the user. A confirmed deletion removes the set's control rows and grid rows in one transaction.
 */
#include "forms/saved_keys.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "controls/list_box.h"
#include "database/fields.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "dictionary/extra_data.h"
#include "forms/form_props.h"
#include "foundation/basic_session.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "grids/grid_form_values.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/keys.h"

namespace zyl {

namespace {

// Passed to Execute_Error when the list has no entry. The calling function still returns 0, so its
// caller sees no failure, only that nothing was chosen.
constexpr T_Result DATA_IS_EMPTY = -1235;

// The company's own rows of the form (REC_OWNER "C"), every value bound.
T_Strings Rows_Condition(std::string_view comp, std::string_view form, T_Bound_Values& bound) {
  // Bind_Slot puts the value into bound and returns the text that stands for it in the SQL, so the
  // condition must be run with this same bound.
  std::string where = "A.COMP_NO = " + Bind_Slot(bound, platform::Value(std::string(comp))) +
                      " And A.FORM_NAME = " + Bind_Slot(bound, platform::Value(std::string(form))) +
                      " And A.REC_OWNER = " + Bind_Slot(bound, platform::Value(std::string("C")));
  return {where};
}

// The company and form have to be set before Start_Form, because Load_Keys builds its condition
// from them.
std::unique_ptr<TChoose_Save_ID> Make_Chooser(std::string_view session_id, std::string_view form_name) {
  auto dialog = std::make_unique<TChoose_Save_ID>(nullptr);
  dialog->session_id(session_id);
  dialog->Comp_No = get_session_comp_id(session_id);
  dialog->Form_Name = std::string(form_name);
  return dialog;
}

// The set's control rows, then the rows each of its grids and list boxes kept under its key (those
// carry the grid's or list's name and no owner mark).
T_Result Delete_Saved_Set(std::string_view session_id, const std::string& comp, const std::string& form,
                          const std::string& save_id) {
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  O_Flds key;
  Saved_Set_Key(key, comp, form, save_id);
  // The key includes REC_OWNER "C", so this removes the control rows only and leaves the grid rows
  // for the steps below.
  T_Result r = Delete_Rows(session_id, Form_Values_Tbl, &key, "");
  std::vector<std::string> grids;
  if (r == 0) {
    T_Bound_Values bound;
    // REC_OWNER is left out on purpose: the grid and list rows carry no owner mark, and a test for
    // it would miss them.
    const T_Strings cond = {"A.COMP_NO = " + Bind_Slot(bound, platform::Value(comp)) +
                            " And A.FORM_NAME = " + Bind_Slot(bound, platform::Value(form)) +
                            " And A.KEY_VAL = " + Bind_Slot(bound, platform::Value(save_id))};
    O_Query q;
    r = Select_Rows(session_id, Form_Values_Tbl, "", q, false, false, "A.GRID_NAME", "A.GRID_NAME", cond, &bound);
    // -1225 counts as an empty result, so a set without any grid rows is still deleted.
    if (r == -1225) r = 0;
    // The names are gathered first and the query goes out of scope before any grid row is deleted.
    // Blank names are skipped and repeats dropped: GRID1, GRID1, blank, LIST2 leads to two
    // deletes.
    for (; r == 0 && q.not_eof(); q.Next())
      if (const std::string g = q.AsText("GRID_NAME"); !Trim_Text(g).empty() &&
                                                    std::find(grids.begin(), grids.end(), g) == grids.end())
        grids.push_back(g);
  }
  for (const std::string& grid : grids) {
    if (r != 0) break;
    O_Flds rows;
    Saved_Grid_Rows_Key(rows, comp, form, save_id, grid);
    r = Delete_Rows(session_id, Form_Values_Tbl, &rows, "");
  }
  // A failure at any step also brings back the control rows deleted first, so a set is never left
  // half removed.
  if (r != 0) {
    work.Rollback(r);
    return r;
  }
  return work.Commit();
}

}  // namespace

void Saved_Set_Key(O_Flds& key, std::string_view comp, std::string_view form_name, std::string_view save_id) {
  key.Add_Text_Fld("COMP_NO", comp);
  key.Add_Text_Fld("FORM_NAME", form_name);
  key.Add_Text_Fld("KEY_VAL", save_id);
  key.Add_Text_Fld("REC_OWNER", "C");
}

TChoose_Save_ID::TChoose_Save_ID(platform::Component* owner) : o_preForm(owner) {
  set_name("CHOOSE_REP_CONFIG");
  auto* prop = new O_PREFrmProp(this);
  prop->Id("CHOOSE_REP_CONFIG");
  // The chooser belongs to a unique_ptr and its fields are read after it closes, so closing must
  // not free it.
  prop->release_On_Close = false;
  prop->Confirm_Close = LOGIC_FALSE;
  System_Form(LOGIC_TRUE);
  // Lets the form's key_up see Enter while the list has the focus.
  set_key_preview(true);
  f_items = new O_ListBox(this);
  f_items->set_name("ITEMS_LIST");
  f_items->ID("ITEMS_LIST");
  f_items->set_parent(this);
  f_items->set_bounds(4, 8, 169, 165);
  f_items->ItemHeight(13);
  f_items->F_Saved2Disk = false;
  f_items->ListBox()->on_dbl_click = [this](platform::Component&) { OK_BtnClick(); };
  f_ok = new platform::PushButton(this);
  f_ok->set_name("OK_Btn");
  f_ok->set_parent(this);
  f_ok->set_bounds(21, 192, 61, 25);
  f_ok->on_click = [this](platform::Component&) { OK_BtnClick(); };
  f_cancel = new platform::PushButton(this);
  f_cancel->set_name("O_UserBtn1");
  f_cancel->set_parent(this);
  f_cancel->set_bounds(93, 192, 61, 25);
  f_cancel->on_click = [this](platform::Component&) { O_UserBtn1Click(); };
  set_client_size(177, 224);
  Register_Controls();
  Title().Assign("إختيار شكل تقرير", "Choose Report Config.");
  // Runs last because it sets the text and position of both buttons, which must exist by then.
  Take_Language();
}

void TChoose_Save_ID::Take_Language() {
  const bool arabic = Language() == T_Language::ARABIC;
  f_ok->set_text(arabic ? "م&وافق" : "&OK");
  f_cancel->set_text(arabic ? "&إلغاء" : "&Cancel");
  // OK stands at the reading edge.
  const bool rtl = Lang_Direction(Language()) == 0;
  f_ok->set_left(rtl ? 93 : 21);
  f_cancel->set_left(rtl ? 21 : 93);
}

T_Result TChoose_Save_ID::Load_Keys() {
  // Emptied first, so that loading again does not append to the earlier entries.
  f_items->Items_Count(0);
  T_Bound_Values bound;
  const T_Strings cond = Rows_Condition(Comp_No, Form_Name, bound);
  O_Query q;
  T_Result r = Select_Rows(session_id(), Form_Values_Tbl, "", q, false, false, "KEY_VAL", "A.KEY_VAL", cond, &bound);
  if (r == -1225) r = 0;
  std::string last;
  // Only neighbouring repeats are dropped, so the rows must come ordered by KEY_VAL: A, A, B, B, B
  // gives the entries A and B. The first flag is needed because last starts empty, and an empty
  // key in the first row would otherwise pass for a repeat.
  for (bool first = true; r == 0 && q.not_eof(); q.Next()) {
    const std::string key = q.AsText("KEY_VAL");
    if (!first && key == last) continue;  // one entry per key, however many controls it saved
    first = false;
    last = key;
    f_items->Add_raw_Item(key + "  ", key + "  ", key, key);
  }
  f_items->Refresh_Lists();
  return r;
}

void TChoose_Save_ID::Start_Form(platform::Component* sender) {
  o_preForm::Start_Form(sender);
  // Reset before the keys are loaded, so that an earlier choice does not count and the automatic
  // one below is kept.
  OK_Close = LOGIC_FALSE;
  Load_Keys();
  // The dialog is not modal when started by the two functions below, so here OK_BtnClick ends in
  // close() instead of setting a modal result.
  if (f_items->Items_Count() == 1) OK_BtnClick();
}

void TChoose_Save_ID::OK_BtnClick() {
  // With an empty list the dialog closes but OK_Close keeps its value, so no key counts as chosen.
  // With entries but no selection the first one is taken, which must happen before AsText is read.
  if (f_items->Items_Count() > 0) {
    OK_Close = LOGIC_TRUE;
    if (f_items->Selected_Item() < 0) f_items->Selected_Item(0);
    Save_Id = f_items->AsText();
  }
  if (modal())
    set_modal_result(platform::mrOk);
  else
    close();
}

void TChoose_Save_ID::O_UserBtn1Click() {
  OK_Close = LOGIC_FALSE;
  if (modal())
    set_modal_result(platform::mrCancel);
  else
    close();
}

void TChoose_Save_ID::key_up(std::uint16_t& key, platform::ShiftState shift) {
  if (key == platform::vk::kReturn) {
    // Zero marks the key as handled, and the return keeps the base form from acting on the same
    // Enter.
    key = 0;
    OK_BtnClick();
    return;
  }
  o_preForm::key_up(key, shift);
}

T_Result Choose_Saved_Form_Key(std::string_view session_id, std::string_view form_name, T_Language language,
                               std::string& key) {
  // Cleared at the start, so that every path without a choice leaves the caller with an empty key.
  key.clear();
  auto dialog = Make_Chooser(session_id, form_name);
  dialog->Start_Form(nullptr);
  // A single saved set was chosen as the dialog started: it is not shown.
  if (dialog->OK_Close == LOGIC_TRUE) {
    key = dialog->Save_Id;
    return 0;
  }
  dialog->Language(language);
  if (dialog->Items_List()->Items_Count() == 0) {
    dialog->Execute_Error(DATA_IS_EMPTY);
    return 0;
  }
  dialog->show_modal();
  // OK_Close decides, not the modal result, since OK_BtnClick reports mrOk even for an empty list.
  if (dialog->OK_Close == LOGIC_TRUE) key = dialog->Save_Id;
  return 0;
}

T_Result Delete_Saved_Form_Key(std::string_view session_id, std::string_view form_name, T_Language language) {
  auto dialog = Make_Chooser(session_id, form_name);
  dialog->Start_Form(nullptr);
  dialog->Language(language);
  if (dialog->Items_List()->Items_Count() == 0) {
    dialog->Execute_Error(DATA_IS_EMPTY);
    return 0;
  }
  // A single key was chosen as the dialog started; only the user's OK counts for a deletion.
  dialog->OK_Close = LOGIC_FALSE;
  dialog->show_modal();
  if (dialog->OK_Close != LOGIC_TRUE) return 0;
  // Uses the company and form the list was read with, so the deletion reaches only a set the user
  // could see there.
  return Delete_Saved_Set(session_id, dialog->Comp_No, dialog->Form_Name, dialog->Save_Id);
}

TRep_Config_Caption::TRep_Config_Caption(platform::Component* owner, T_Language language)
    : platform::Form(owner) {
  set_name("TRep_Config_Caption");
  set_border_style(platform::FormBorderStyle::bsDialog);
  set_position(platform::Position::poScreenCenter);
  set_client_size(320, 90);
  const bool arabic = language == Get_Lang1();
  set_caption(arabic ? "الاسم" : "Name");
  Rep_Config_Caption_Ctrl = new platform::Edit(this);
  Rep_Config_Caption_Ctrl->set_name("Copy_Ctrl");
  Rep_Config_Caption_Ctrl->set_parent(this);
  Rep_Config_Caption_Ctrl->set_max_length(40);
  Rep_Config_Caption_Ctrl->set_bounds(10, 12, 300, 21);
  Accept_Btn = new platform::PushButton(this);
  Accept_Btn->set_name("Accept_Btn");
  Accept_Btn->set_text(arabic ? "م&وافق" : "&Accept");
  Cancel_Btn = new platform::PushButton(this);
  Cancel_Btn->set_name("Cancel_Btn");
  Cancel_Btn->set_text(arabic ? "&إلغاء" : "&Cancel");
  Accept_Btn->set_bounds(60, 50, 90, 25);
  Cancel_Btn->set_bounds(170, 50, 90, 25);
  for (platform::PushButton* b : {Accept_Btn, Cancel_Btn}) b->set_parent(this);
  // Accepted is what Ask_Rep_Config_Caption goes by: after Cancel the typed text is still in the
  // edit but is ignored.
  Accept_Btn->on_click = [this](platform::Component&) {
    Accepted = LOGIC_TRUE;
    set_modal_result(platform::mrOk);
  };
  Cancel_Btn->on_click = [this](platform::Component&) { set_modal_result(platform::mrCancel); };
  // Enter in the caption accepts it, Escape cancels, as in every dialog of the program.
  Accept_Btn->set_default(true);
  Cancel_Btn->set_cancel(true);
  set_bidi_mode(Lang_Direction(language) == 0 ? platform::BiDiMode::bdRightToLeft
                                              : platform::BiDiMode::bdLeftToRight);
}

std::string Ask_Rep_Config_Caption(std::string_view session_id, T_Language language, int max_length) {
  (void)session_id;
  TRep_Config_Caption dialog(nullptr, language);
  // Replaces the limit of 40 set in the constructor with the caller's own.
  dialog.Rep_Config_Caption_Ctrl->set_max_length(max_length);
  dialog.show_modal();
  // An accepted empty caption gives the same result as a cancel, so a caller can only treat both
  // as no name given.
  return dialog.Accepted == LOGIC_TRUE ? dialog.Rep_Config_Caption_Ctrl->text() : std::string();
}

}  // namespace zyl
