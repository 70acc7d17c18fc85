/*
 * Two pairs of forms report on approval levels: one pair lists the documents of a chosen
 * dictionary with their approval state, the other lists which user holds which level over which
 * dictionary. In each pair a criteria form gathers the ranges, and its report form pulls them
 * through Criteria() when the report's Before_Event fires. The report then runs a reader that
 * fills f_rows and restarts f_feed, and the columns, groups and cell callbacks take their values
 * from the feed's current row through Row(). Both criteria forms fill their dictionary combos from
 * Read_Approval_Dicts. Register_Approval_Level_Reports ties the four form ids to their classes,
 * and the same id strings link each criteria form to its report.
 */
#include "admin/approval_level_reports.h"

#include <algorithm>

#include "admin/admin_report_parts.h"
#include "admin/approval_levels.h"
#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "database/query.h"
#include "database/sql_text.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "reporting/model/report_bands.h"
#include "reporting/model/report_items.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// Both readers of users' levels select from this table, and both call Prepare_Obj_Group_Table
// first and give up if that fails.
constexpr std::string_view kReport_User_Levels = "S_CLOSE_USER_DICT_TBL";

// A stored level as its digit: "2.0" reads "2", an empty or zero one as none.
std::string Level_Digit(std::string text) {
  text = Trim_Text(text);
  if (const auto dot = text.find('.'); dot != std::string::npos) text.resize(dot);
  // The fraction is cut before this test, so "0.0" has already become "0" and reads as no level
  // too.
  return text == "0" ? std::string() : text;
}

// The level as a number from 1 to 9, with 0 for whatever is not a single such digit: "3.0" gives
// 3, while "", "0", "10" and "x" give 0. Callers treat 0 as "no level" or "no limit".
int Level_Number(std::string_view text) {
  const std::string t = Level_Digit(std::string(text));
  return t.size() == 1 && t[0] >= '1' && t[0] <= '9' ? t[0] - '0' : 0;
}

// Built once on the first call and shared by the criteria form and the report, which take their
// captions from it. The control ids are looked up as strings throughout the form and in the
// report's header. The lookups here skip a control that is not found, so a renamed id makes its
// behaviour vanish without an error.
const T_Form_Decl& Doc_Decl() {
  static const T_Form_Decl decl{
      .Id = "O_Q_REC_APPROVAL_LEVEL",
      .ACaption = "تقرير مستويات إعتماد المستندات",
      .LCaption = "Documents Approve Levels Report",
      .Width = 640,
      .Columns = 2,
      .Caption_Width = 110,
      .Ctrls = {
          {.Id = "DICT", .Kind = dkCombo, .ACaption = "الرقم", .LCaption = "Object"},
          {.Id = "MAX_LEVEL", .ACaption = "أكبر مستوى", .LCaption = "Max Level", .Col = 1},
          {.Id = "FROM_ID", .Kind = dkCode, .ACaption = "من", .LCaption = "From", .Row = 1},
          {.Id = "TO_ID", .Kind = dkCode, .ACaption = "إلى", .LCaption = "To", .Row = 1, .Col = 1},
          {.Id = "FROM_NAME", .ACaption = "الوصف", .LCaption = "Descr.", .Row = 2},
          {.Id = "TO_NAME", .ACaption = "الوصف", .LCaption = "Descr.", .Row = 2, .Col = 1},
          {.Id = "STATUS", .Kind = dkCombo, .ACaption = "الحالة", .LCaption = "Status", .Row = 3},
          {.Id = "FROM_LEVEL", .ACaption = "من مستوى", .LCaption = "From Level", .Row = 4},
          {.Id = "TO_LEVEL", .ACaption = "إلى مستوى", .LCaption = "To Level", .Row = 4, .Col = 1},
      }};
  return decl;
}

// Same arrangement as Doc_Decl. Here the two code boxes have a fixed dictionary, S_USER, whereas
// the documents form gives its code boxes their dictionary at run time in DICTChangeValue.
const T_Form_Decl& User_Decl() {
  static const T_Form_Decl decl{
      .Id = "O_Q_REC_APPROVAL_USER_LEVEL",
      .ACaption = "تقرير مستويات إعتماد المستخدمين",
      .LCaption = "Doc. Approve Users Levels Report",
      .Width = 640,
      .Columns = 2,
      .Caption_Width = 110,
      .Ctrls = {
          {.Id = "FROM_DICT", .Kind = dkCombo, .ACaption = "من الرقم", .LCaption = "From Object"},
          {.Id = "TO_DICT", .Kind = dkCombo, .ACaption = "إلى الرقم", .LCaption = "To Object", .Col = 1},
          {.Id = "FROM_ID", .Kind = dkCode, .Dict_Fld = "S_USER", .ACaption = "من مستخدم", .LCaption = "From User",
           .Row = 1},
          {.Id = "TO_ID", .Kind = dkCode, .Dict_Fld = "S_USER", .ACaption = "إلى مستخدم", .LCaption = "To User",
           .Row = 1, .Col = 1},
          {.Id = "FROM_NAME", .ACaption = "الوصف", .LCaption = "Descr.", .Row = 2},
          {.Id = "TO_NAME", .ACaption = "الوصف", .LCaption = "Descr.", .Row = 2, .Col = 1},
          {.Id = "GROUPING", .Kind = dkCombo, .ACaption = "التجميع", .LCaption = "Grouping", .Row = 3},
      }};
  return decl;
}

// The dictionaries into a combo: stored value the id, the Latin value id;highest level.
void Fill_Dict_Items(O_ComboBox& box, const std::vector<T_Approval_Dict>& dicts) {
  box.Items_Count(0);
  // Two facts travel in the Latin value: a dictionary "X" with highest level "3" is stored as
  // "X;3". DICTChangeValue splits it at the semicolon, so the separator and the order must stay
  // the same in both places. The plain id goes in the other buffer, which Criteria() reads.
  for (const T_Approval_Dict& d : dicts) box.Add_Item(d.dict_id, d.dict_id + ";" + d.max_level, d.aname, d.lname);
}

// Each item's stored value is its position, counted from 0, and the first item is selected at the
// end. Code that reads the choice compares positions, so reordering the items at a call changes
// their meaning.
void Fill_Choice(O_ComboBox& box, std::initializer_list<std::pair<const char*, const char*>> items) {
  box.Items_Count(0);
  int n = 0;
  for (const auto& [a, l] : items) {
    box.Add_Item(std::to_string(n), std::to_string(n), a, l);
    ++n;
  }
  box.Selected_Item(0);
}

// The selected position of a choice combo. A missing combo, or one with nothing selected (a
// negative index), counts as 0, which is the first item and so the default choice.
int Choice(const O_Form& form, std::string_view id) {
  auto* box = dynamic_cast<O_ComboBox*>(Form_Ctrl(form, id));
  return box == nullptr ? 0 : std::max(0, box->Selected_Item());
}

// A code box's names into its name display, in the form's language.
void Show_Code_Name(O_Form& form, O_Control& code, std::string_view name_id) {
  std::string aname, lname;
  // Both names start empty and an empty code skips the lookup, so clearing the code box also
  // clears the name shown beside it.
  if (!Trim_Text(code.AsText()).empty()) get_code_names(form.session_id(), code.Dict_ID(), code.AsText(), aname, lname);
  if (O_Control* name = Form_Ctrl(form, name_id)) name->AsText(form.Language() == T_Language::ARABIC ? aname : lname);
}

// The range checks of the two code boxes (an empty end stays empty: it does not limit), names following.
void Bind_Range(O_Form& form, std::string_view from_id, std::string_view to_id) {
  // One pass for each end of the range. The flag picks the control, the validation method and the
  // name display together, and the handler captures it by value because the loop variable is gone
  // when the handler runs.
  for (const bool first : {true, false}) {
    auto* c = dynamic_cast<O_MedControl*>(Form_Ctrl(form, first ? from_id : to_id));
    if (c == nullptr) continue;
    c->OnValidate = [&form, first](O_Control& code, T_Logic& ok) {
      if (Trim_Text(code.AsText()).empty()) {
        ok = LOGIC_TRUE;
      } else {
        // Execute_Error receives the validation's answer, and what it returns becomes the verdict
        // on the box.
        ok = form.Execute_Error(first ? form.Valid_first_Id(code, LOGIC_TRUE) : form.Valid_last_Id(code, LOGIC_TRUE));
      }
      // This runs whether or not the code was accepted, so the name follows the text now in the
      // box and not the last valid one.
      Show_Code_Name(form, code, first ? "FROM_NAME" : "TO_NAME");
    };
  }
  // The names are derived from the codes, so the user cannot type into them.
  for (std::string_view id : {"FROM_NAME", "TO_NAME"})
    if (O_Control* c = Form_Ctrl(form, id)) c->set_enabled(false);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Services

T_Result Read_Approval_Dicts(std::string_view session_id, std::vector<T_Approval_Dict>& dicts) {
  // The list is emptied before anything can fail, so a caller that goes on after an error works
  // with an empty list and not with the previous one.
  dicts.clear();
  if (const T_Result r = Prepare_Obj_Group_Table(session_id); r != 0) return r;
  O_Query q;
  q.Name = "Approval_Dicts";
  q.SQL = {"Select DICT_ID,MAX(CLOSE_LEVEL) As MAX_LEVEL", "From &" + std::string(kReport_User_Levels) + " A",
           "Where OWNER_COMP_ID = " + Sql_Literal(get_session_comp_id(session_id)), "And CLOSE_LEVEL > 0",
           "Group By DICT_ID", "Order By DICT_ID"};
  // Finding no levels is a normal outcome: it returns 0 with an empty list, and other answers go
  // back to the caller.
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r == DATA_NOT_EXIST ? 0 : r;
  for (q.First(); !q.Eof(); q.Next()) {
    const std::string id = q.AsText_trim("DICT_ID");
    const O_Dict* dict = get_session_dict(session_id, id);
    // Dictionaries the session does not have, or that have no master table, are left out because
    // Read_Doc_Levels selects the documents from that table and would answer DATA_NOT_EXIST for
    // them.
    if (dict == nullptr || Trim_Text(dict->master_Table_Info_Name()).empty()) continue;
    dicts.push_back({id, Level_Digit(q.AsText_trim("MAX_LEVEL")), dict->Obj_Name.AText(), dict->Obj_Name.LText()});
  }
  return 0;
}

T_Result Read_Doc_Levels(std::string_view session_id, const T_Doc_Level_Criteria& c, std::vector<T_Doc_Level_Row>& rows) {
  rows.clear();
  const O_Dict* dict = get_session_dict(session_id, c.dict_id);
  // An unknown dictionary is an error here, unlike a query that matches no documents, which
  // further down returns 0 with no rows.
  if (dict == nullptr || Trim_Text(dict->master_Table_Info_Name()).empty()) return DATA_NOT_EXIST;
  const std::string code = dict->AFld_Name();
  // Levels are one digit: the numbers are written as such, never taken from typed text.
  const std::string max = Sql_Literal(std::to_string(std::clamp(c.max_level, 0, 9)));
  O_Query q;
  q.Name = "Doc_Levels";
  // The code and name columns differ from one dictionary to the next, so all columns are selected
  // and the loop at the end picks them by the names the dictionary gives. The condition that is
  // true for each row lets the optional ones below all begin with "And".
  q.SQL = {"Select *", "From &" + dict->master_Table_Info_Name() + " A", "Where 1 = 1"};
  // An empty end adds no condition, so the range is open on that side. Both ends are inclusive.
  if (!Trim_Text(c.from_id).empty()) q.SQL.push_back("And A." + code + " >= " + Sql_Literal(Trim_Text(c.from_id)));
  if (!Trim_Text(c.to_id).empty()) q.SQL.push_back("And A." + code + " <= " + Sql_Literal(Trim_Text(c.to_id)));
  // With a highest level of 3, approved means a level of exactly 3, not approved means below 3 or
  // no level stored, and all means up to 3 or none stored. The Is Null parts are needed because in
  // SQL a comparison with Null is not true, so documents that nobody has approved yet would drop
  // out.
  switch (c.status) {
    case T_Approval_Status::asApproved: q.SQL.push_back("And A.CLOSE_LEVEL = " + max); break;
    case T_Approval_Status::asNotApproved:
      q.SQL.push_back("And ((A.CLOSE_LEVEL < " + max + ") Or (A.CLOSE_LEVEL Is Null))");
      break;
    case T_Approval_Status::asAll:
      q.SQL.push_back("And ((A.CLOSE_LEVEL <= " + max + ") Or (A.CLOSE_LEVEL Is Null))");
      break;
  }
  // The key columns before the code hold the dictionary's fixed values (its type, its company): the
  // documents of the others are not this dictionary's.
  if (std::unique_ptr<O_Flds> keys = dict->Key_Flds(""))
    for (int i = 0; i + 1 < keys->count(); ++i)
      q.SQL.push_back("And A." + keys->Get(i)->Name() + " = " + Sql_Literal(Trim_Text(keys->Get(i)->AsText())));
  // Approved documents are already pinned to one level, so the level range is ignored for them.
  // STATUSChangeValue disables the two level boxes to match, but their text stays and still
  // reaches the criteria.
  if (c.status != T_Approval_Status::asApproved) {
    // A lower limit shuts out documents without a level, while an upper limit keeps them. For not
    // approved documents with a highest level of 3, the range 1 to 2 gives levels 1 and 2; with
    // the lower end empty and the upper end 2, documents at 0 or with no level are listed as well.
    // A limit of 0 adds no condition.
    if (c.from_level > 0)
      q.SQL.push_back("And (A.CLOSE_LEVEL >= " + Sql_Literal(std::to_string(std::clamp(c.from_level, 1, 9))) + ")");
    if (c.to_level > 0)
      q.SQL.push_back("And ((A.CLOSE_LEVEL <= " + Sql_Literal(std::to_string(std::clamp(c.to_level, 1, 9))) +
                      ") Or (A.CLOSE_LEVEL Is Null))");
  }
  q.SQL.push_back("Order By A." + code);
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r == DATA_NOT_EXIST ? 0 : r;
  // A dictionary may have no field for a name in one of the languages. That name is then left
  // empty, and no field with an empty name is asked of the query.
  const std::string aname = dict->Name_AFld_Name, lname = dict->Name_LFld_Name;
  for (q.First(); !q.Eof(); q.Next())
    rows.push_back({q.AsText_trim(code), aname.empty() ? std::string() : q.AsText_trim(aname),
                    lname.empty() ? std::string() : q.AsText_trim(lname), Level_Digit(q.AsText_trim("CLOSE_LEVEL"))});
  return 0;
}

T_Result Read_User_Levels_Rep(std::string_view session_id, const T_User_Level_Criteria& c,
                              std::vector<T_User_Level_Row>& rows) {
  rows.clear();
  if (const T_Result r = Prepare_Obj_Group_Table(session_id); r != 0) return r;
  O_Query q;
  q.Name = "User_Levels_Rep";
  // The join keeps only levels whose owner is a row of type "U" in the user table, and only those
  // of the session's company. The two name columns get aliases, and the loop below reads them
  // under these aliases.
  q.SQL = {"Select A.OWNER_MODULE_ID,A.DICT_ID,A.CLOSE_LEVEL,B.USER_ID,B.ANAME As USER_ANAME,B.LNAME As USER_LNAME",
           "From &" + std::string(kReport_User_Levels) + " A", "    ,&S_USER_TBL B", "Where B.USER_ID = A.OWNER_USER_ID",
           "And B.OBJ_TYPE = \"U\"", "And A.OWNER_COMP_ID = " + Sql_Literal(get_session_comp_id(session_id))};
  if (!Trim_Text(c.from_user).empty()) q.SQL.push_back("And B.USER_ID >= " + Sql_Literal(Trim_Text(c.from_user)));
  if (!Trim_Text(c.to_user).empty()) q.SQL.push_back("And B.USER_ID <= " + Sql_Literal(Trim_Text(c.to_user)));
  if (!Trim_Text(c.from_dict).empty()) q.SQL.push_back("And A.DICT_ID >= " + Sql_Literal(Trim_Text(c.from_dict)));
  if (!Trim_Text(c.to_dict).empty()) q.SQL.push_back("And A.DICT_ID <= " + Sql_Literal(Trim_Text(c.to_dict)));
  // A level of 0 counts as no level, so it is not listed; Read_Approval_Dicts applies the same
  // condition.
  q.SQL.push_back("And A.CLOSE_LEVEL > 0");
  // The leading sort column has to be the one the report groups by, since the report's groups are
  // keyed on the user id or the dictionary id of each row. Within a group the highest levels come
  // first.
  q.SQL.push_back(c.by_object ? "Order By A.DICT_ID Asc,A.CLOSE_LEVEL Desc,B.USER_ID Asc"
                              : "Order By B.USER_ID Asc,A.CLOSE_LEVEL Desc,A.DICT_ID Asc");
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r == DATA_NOT_EXIST ? 0 : r;
  for (q.First(); !q.Eof(); q.Next()) {
    T_User_Level_Row row{q.AsText_trim("OWNER_MODULE_ID"), q.AsText_trim("DICT_ID"),
                         Level_Digit(q.AsText_trim("CLOSE_LEVEL")), q.AsText_trim("USER_ID"),
                         q.AsText_trim("USER_ANAME"), q.AsText_trim("USER_LNAME")};
    // A level of a dictionary this program does not know names nothing a reader could look up.
    if (get_session_dict(session_id, row.dict_id) == nullptr) continue;
    rows.push_back(std::move(row));
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// The documents' criteria form

TO_Q_REC_APPROVAL_LEVEL::TO_Q_REC_APPROVAL_LEVEL(platform::Component* owner) : O_RQForm(owner) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id("O_Q_REC_APPROVAL_LEVEL");
  // This id must equal the one the report class is registered under in
  // Register_Approval_Level_Reports.
  prop->ROForm_Id("O_R_REC_APPROVAL_LEVEL");
  prop->Caption().Assign(Doc_Decl().ACaption, Doc_Decl().LCaption);
  prop->OnStartForm = [this](platform::Component*) { O_RQFrmProp1StartForm(); };
  // The controls have to be built before the lookups below, which find them by id and attach the
  // handlers.
  Build_Form_Decl(*this, Doc_Decl(), O_Custom_Bar::kHeight);
  Register_Controls();
  if (O_Control* m = Form_Ctrl(*this, "MAX_LEVEL")) m->set_enabled(false);
  if (auto* d = dynamic_cast<O_MedControl*>(Form_Ctrl(*this, "DICT")))
    d->OnChangeValue = [this](O_Control&) { DICTChangeValue(); };
  if (auto* s = dynamic_cast<O_MedControl*>(Form_Ctrl(*this, "STATUS")))
    s->OnChangeValue = [this](O_Control&) { STATUSChangeValue(); };
  for (const char* id : {"FROM_LEVEL", "TO_LEVEL"})
    if (auto* c = dynamic_cast<O_MedControl*>(Form_Ctrl(*this, id)))
      c->OnValidate = [this](O_Control& level, T_Logic& ok) { ok = To_LevelValidate(level) == 0 ? LOGIC_TRUE : LOGIC_FALSE; };
  Bind_Range(*this, "FROM_ID", "TO_ID");
}

void TO_Q_REC_APPROVAL_LEVEL::Set_Form_Defaults() {
  O_RQForm::Set_Form_Defaults();
  // A module set earlier is kept; the main module only fills an empty one.
  if (form_data().owner_module_id.empty()) form_data().owner_module_id = O_Main_Data().main_module_id;
}

void TO_Q_REC_APPROVAL_LEVEL::O_RQFrmProp1StartForm() {
  // A failed read does not stop the start: the list is then empty, so the combo gets no items.
  if (const T_Result r = Read_Approval_Dicts(session_id(), f_dicts); r != 0) Execute_Error(r);
  if (auto* s = dynamic_cast<O_ComboBox*>(Form_Ctrl(*this, "STATUS")))
    Fill_Choice(*s, {{"الكل", "ALL"}, {"المعتمد", "Approved"}, {"غير المعتمد", "Not Approved"}});
  if (auto* d = dynamic_cast<O_ComboBox*>(Form_Ctrl(*this, "DICT"))) {
    Fill_Dict_Items(*d, f_dicts);
    if (!f_dicts.empty()) d->Selected_Item(0);
  }
  // Called here directly so that the code boxes, the names and the levels are put in order even
  // when the list is empty and no item was selected above.
  DICTChangeValue();
}

void TO_Q_REC_APPROVAL_LEVEL::DICTChangeValue() {
  auto* d = dynamic_cast<O_ComboBox*>(Form_Ctrl(*this, "DICT"));
  const int i = d == nullptr ? -1 : d->Selected_Item();
  // Without a selection the id is empty, which below disables both code boxes and leaves the
  // highest level at "0".
  const std::string dict_id = i >= 0 ? d->get_buffer_atext(i) : std::string();
  for (const char* id : {"FROM_ID", "TO_ID"})
    if (O_Control* c = Form_Ctrl(*this, id)) {
      // The dictionary is set before its properties are loaded into the box. The old text is then
      // cleared, because a code of the previous dictionary means nothing in the new one.
      c->Dict_ID(dict_id);
      if (!dict_id.empty()) c->force_Load_From_Dict();
      c->AsText("");
      c->set_enabled(!dict_id.empty());
    }
  for (const char* id : {"FROM_NAME", "TO_NAME"})
    if (O_Control* c = Form_Ctrl(*this, id)) c->AsText("");
  // The highest level is the second part of the item's Latin value.
  std::string max = "0";
  // For the value "X;3" the part after the semicolon is "3". If there is no semicolon or nothing
  // follows it, "0" stays.
  if (i >= 0) {
    const std::string latin = d->get_buffer_ltext(i);
    if (const auto semi = latin.find(';'); semi != std::string::npos && !latin.substr(semi + 1).empty())
      max = latin.substr(semi + 1);
  }
  if (O_Control* m = Form_Ctrl(*this, "MAX_LEVEL")) m->AsText(max);
  // The range starts as wide as the dictionary allows: up to its highest level, with no lower
  // limit.
  if (O_Control* t = Form_Ctrl(*this, "TO_LEVEL")) t->AsText(max);
  if (O_Control* f = Form_Ctrl(*this, "FROM_LEVEL")) f->AsText("");
}

void TO_Q_REC_APPROVAL_LEVEL::STATUSChangeValue() {
  // Position 1 is "Approved" in the list that O_RQFrmProp1StartForm fills.
  const bool approved = Choice(*this, "STATUS") == 1;
  for (const char* id : {"FROM_LEVEL", "TO_LEVEL"})
    if (O_Control* c = Form_Ctrl(*this, id)) c->set_enabled(!approved);
}

T_Result TO_Q_REC_APPROVAL_LEVEL::To_LevelValidate(O_Control& level) {
  const std::string text = Trim_Text(level.AsText());
  // The limit is read back from the disabled display box that DICTChangeValue fills. With "0"
  // there, only an empty box or "0" passes.
  const int max = Level_Number(Form_Ctrl_Text(*this, "MAX_LEVEL"));
  if (text.empty()) return 0;
  // Exactly one digit is accepted. With a highest level of 3, "2" and "3" pass, while "4", "12"
  // and "x" bring up the message. The two ends are not compared with each other.
  const bool digit = text.size() == 1 && text[0] >= '0' && text[0] <= '9';
  if (digit && text[0] - '0' <= max) return 0;
  Show_Msg(Language(), "المستوى أكبر من أعلى مستوى إعتماد للعنصر", "The level is above the object's highest approval level");
  return LEVEL_ABOVE_MAX;
}

T_Doc_Level_Criteria TO_Q_REC_APPROVAL_LEVEL::Criteria() const {
  T_Doc_Level_Criteria c;
  auto* d = dynamic_cast<O_ComboBox*>(Form_Ctrl(*this, "DICT"));
  // With nothing selected the dictionary id keeps its default.
  if (d != nullptr && d->Selected_Item() >= 0) c.dict_id = d->get_buffer_atext(d->Selected_Item());
  c.from_id = Form_Ctrl_Text(*this, "FROM_ID");
  c.to_id = Form_Ctrl_Text(*this, "TO_ID");
  // The position in the combo is cast straight to the enum, so the items filled in
  // O_RQFrmProp1StartForm must stay in the order of the enum's values.
  c.status = static_cast<T_Approval_Status>(std::clamp(Choice(*this, "STATUS"), 0, 2));
  // The three levels go through Level_Number, so an empty box or "0" arrives as 0, which
  // Read_Doc_Levels takes as no limit for the two range ends.
  c.max_level = Level_Number(Form_Ctrl_Text(*this, "MAX_LEVEL"));
  c.from_level = Level_Number(Form_Ctrl_Text(*this, "FROM_LEVEL"));
  c.to_level = Level_Number(Form_Ctrl_Text(*this, "TO_LEVEL"));
  return c;
}

// ---------------------------------------------------------------------------------------------
// The documents report

TO_R_REC_APPROVAL_LEVEL::TO_R_REC_APPROVAL_LEVEL(platform::Component* owner) : O_ROForm(owner) {
  Form_Prop()->Id("O_R_REC_APPROVAL_LEVEL");
  Form_Prop()->Caption().Assign(Doc_Decl().ACaption, Doc_Decl().LCaption);
  Title().Assign(Doc_Decl().ACaption, Doc_Decl().LCaption);
  O_CustomReport& report = Get_Report();
  // No query drives this report; its rows are read into f_rows beforehand and handed over by
  // f_feed.
  report.Query = nullptr;
  report.ReportWidth = 820;
  report.Separate_Pages = LOGIC_TRUE;
  report.Print_Date = report.Print_Time = report.Print_User = report.Print_PageNo = LOGIC_TRUE;
  // The rows are loaded at this event and not in the constructor, because the criteria are only
  // known once the criteria form has been filled in.
  report.Before_Event = [this](T_Logic&) { O_ROFrmProp1StartForm(); };
  O_PageHeader& header = Report_Header(report, 130);
  // Makes a text source for a header item that shows a criteria control as it stands. It keeps
  // only the pointer to the id, so it must be given string literals.
  const auto ctrl = [this](const char* id) { return [this, id](T_Language) { return Get_Control_astext(id); }; };
  Header_Item(
      header, "REP_LABLE_TITLE", 210, 40, 400, "", "",
      [](T_Language l) {
        return std::string(l == T_Language::ARABIC ? Doc_Decl().ACaption : Doc_Decl().LCaption);
      },
      90)
      ->Alignment = 2;
  Header_Item(
      header, "CHOOSEN_DICT", 20, 65, 380, "العنصر", "Object",
      [this](T_Language l) {
        // The name comes from f_criteria, which O_ROFrmProp1StartForm sets, so the header names
        // the dictionary the rows were read for.
        const O_Dict* dict = get_session_dict(session_id(), f_criteria.dict_id);
        return dict == nullptr           ? std::string()
               : l == T_Language::ARABIC ? dict->Obj_Name.AText()
                                         : dict->Obj_Name.LText();
      },
      90);
  Header_Item(header, "MAX_LEVEL", 420, 65, 380, "أكبر مستوى", "Max Level", ctrl("MAX_LEVEL"), 90);
  Header_Item(header, "FROM_ID", 20, 85, 380, "من", "From", ctrl("FROM_ID"), 90);
  Header_Item(header, "TO_ID", 420, 85, 380, "إلى", "To", ctrl("TO_ID"), 90);
  Header_Item(header, "FROM_NAME", 20, 105, 380, "", "", ctrl("FROM_NAME"), 90);
  Header_Item(header, "TO_NAME", 420, 105, 380, "", "", ctrl("TO_NAME"), 90);
  f_table = &Admin_Rep_Table(report, 135);
  // The row count is asked for through a callback, so it follows f_rows when a later run refills
  // it.
  f_feed.Attach(*f_table, [this] { return static_cast<int>(f_rows.size()); }, [](int) { return true; });
  Admin_Rep_Text(*f_table, "DICT_ID_VAL", "الرقم", "ID", 1, 150, [this](T_Language) {
    const T_Doc_Level_Row* r = Row();
    return r == nullptr ? std::string() : r->code;
  });
  Admin_Rep_Text(*f_table, "DICT_VAL_NAME", "الوصف", "Description", 2, 300, [this](T_Language l) {
    const T_Doc_Level_Row* r = Row();
    return r == nullptr ? std::string() : l == T_Language::ARABIC ? r->aname : r->lname;
  });
  Admin_Rep_Text(*f_table, "STATUS", "الحالة", "Status", 3, 200,
                 [this](T_Language l) { return STATUSGet_Data_Event(l); });
  Admin_Rep_Count(*f_table, "CLOSE_LEVEL", "مستوى الإعتماد", "Approval Level", 4, 110, false, [this] {
    const T_Doc_Level_Row* r = Row();
    return static_cast<long double>(r == nullptr ? 0 : Level_Number(r->level));
  });
}

O_Rep_Column* TO_R_REC_APPROVAL_LEVEL::Column(std::string_view id) const {
  return f_table == nullptr ? nullptr : f_table->Column(id);
}

// The row the feed stands on, or null when its index lies outside f_rows. Each cell callback
// checks for null and then gives an empty text or 0. The pointer is good only until f_rows is next
// changed.
const T_Doc_Level_Row* TO_R_REC_APPROVAL_LEVEL::Row() const {
  const int r = f_feed.Row();
  return r >= 0 && r < static_cast<int>(f_rows.size()) ? &f_rows[static_cast<std::size_t>(r)] : nullptr;
}

std::string TO_R_REC_APPROVAL_LEVEL::STATUSGet_Data_Event(T_Language language) const {
  const T_Doc_Level_Row* r = Row();
  if (r == nullptr) return {};
  // A document counts as approved only at exactly the dictionary's highest level: with 3, level 3
  // is approved and level 2 or none is not. The first test stops a highest level of 0 from
  // matching documents without a level, which also read as 0.
  const bool approved = f_criteria.max_level > 0 && Level_Number(r->level) == f_criteria.max_level;
  if (language == T_Language::ARABIC) return approved ? " مجاز / مقفل" : " غير مجاز / غير مقفل";
  return approved ? " Approved / Closed " : " Not Approved / Not Closed";
}

void TO_R_REC_APPROVAL_LEVEL::O_ROFrmProp1StartForm() {
  auto* q = dynamic_cast<TO_Q_REC_APPROVAL_LEVEL*>(RQForm());
  // If the form was not opened from its criteria form, default criteria stand in.
  f_criteria = q != nullptr ? q->Criteria() : T_Doc_Level_Criteria{};
  // Cleared here as well as in the reader, because the reader is not called when the dictionary is
  // unknown, and the rows of an earlier run would otherwise stay.
  f_rows.clear();
  if (const O_Dict* dict = get_session_dict(session_id(), f_criteria.dict_id)) {
    // The code column is headed by the dictionary's caption; a dictionary without one (the vouchers'
    // own) keeps the column's "ID" rather than printing a blank heading.
    if (O_Rep_Column* c = Column("DICT_ID_VAL"))
      c->Caption.Assign(dict->Caption.AText().empty() ? std::string("الرقم") : dict->Caption.AText(),
                        dict->Caption.LText().empty() ? std::string("ID") : dict->Caption.LText());
    if (const T_Result r = Read_Doc_Levels(session_id(), f_criteria, f_rows); r != 0) Show_Error(Language(), r);
  }
  // The feed holds a row position into f_rows, so it is restarted after the rows have been
  // replaced. An error above still leads here, with no rows.
  f_feed.Restart();
}

// ---------------------------------------------------------------------------------------------
// The users' criteria form

TO_Q_REC_APPROVAL_USER_LEVEL::TO_Q_REC_APPROVAL_USER_LEVEL(platform::Component* owner) : O_RQForm(owner) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id("O_Q_REC_APPROVAL_USER_LEVEL");
  prop->ROForm_Id("O_R_REC_APPROVAL_USER_LEVEL");
  prop->Caption().Assign(User_Decl().ACaption, User_Decl().LCaption);
  prop->OnStartForm = [this](platform::Component*) { O_RQFrmProp1StartForm(); };
  Build_Form_Decl(*this, User_Decl(), O_Custom_Bar::kHeight);
  Register_Controls();
  Bind_Range(*this, "FROM_ID", "TO_ID");
}

void TO_Q_REC_APPROVAL_USER_LEVEL::Set_Form_Defaults() {
  O_RQForm::Set_Form_Defaults();
  if (form_data().owner_module_id.empty()) form_data().owner_module_id = O_Main_Data().main_module_id;
}

void TO_Q_REC_APPROVAL_USER_LEVEL::O_RQFrmProp1StartForm() {
  if (const T_Result r = Read_Approval_Dicts(session_id(), f_dicts); r != 0) Execute_Error(r);
  for (const char* id : {"FROM_DICT", "TO_DICT"})
    if (auto* d = dynamic_cast<O_ComboBox*>(Form_Ctrl(*this, id))) {
      Fill_Dict_Items(*d, f_dicts);
      // The list is ordered by id, so the first and last items span all of it: with four
      // dictionaries the positions are 0 and 3. The list must not be empty, or the last position
      // would be -1.
      if (!f_dicts.empty()) d->Selected_Item(std::string_view(id) == "FROM_DICT" ? 0 : static_cast<int>(f_dicts.size()) - 1);
    }
  if (auto* g = dynamic_cast<O_ComboBox*>(Form_Ctrl(*this, "GROUPING")))
    Fill_Choice(*g, {{"المستخدم", "User"}, {"العنصر", "Object"}});
}

T_User_Level_Criteria TO_Q_REC_APPROVAL_USER_LEVEL::Criteria() const {
  T_User_Level_Criteria c;
  for (const bool first : {true, false}) {
    auto* d = dynamic_cast<O_ComboBox*>(Form_Ctrl(*this, first ? "FROM_DICT" : "TO_DICT"));
    // An end without a selection keeps its default and does not limit the dictionaries.
    if (d == nullptr || d->Selected_Item() < 0) continue;
    (first ? c.from_dict : c.to_dict) = d->get_buffer_atext(d->Selected_Item());
  }
  c.from_user = Form_Ctrl_Text(*this, "FROM_ID");
  c.to_user = Form_Ctrl_Text(*this, "TO_ID");
  // Position 1 is "Object"; position 0, also the fallback in Choice, groups by user.
  c.by_object = Choice(*this, "GROUPING") == 1;
  return c;
}

// ---------------------------------------------------------------------------------------------
// The users report

TO_R_REC_APPROVAL_USER_LEVEL::TO_R_REC_APPROVAL_USER_LEVEL(platform::Component* owner) : O_ROForm(owner) {
  Form_Prop()->Id("O_R_REC_APPROVAL_USER_LEVEL");
  Form_Prop()->Caption().Assign(User_Decl().ACaption, User_Decl().LCaption);
  Title().Assign(User_Decl().ACaption, User_Decl().LCaption);
  O_CustomReport& report = Get_Report();
  report.Query = nullptr;
  report.ReportWidth = 820;
  report.Separate_Pages = LOGIC_TRUE;
  report.Print_Date = report.Print_Time = report.Print_User = report.Print_PageNo = LOGIC_TRUE;
  report.Before_Event = [this](T_Logic&) { O_ROFrmProp1StartForm(); };
  O_PageHeader& header = Report_Header(report, 90);
  Header_Item(
      header, "REP_LABLE_TITLE", 210, 40, 400, "", "",
      [](T_Language l) {
        return std::string(l == T_Language::ARABIC ? User_Decl().ACaption : User_Decl().LCaption);
      },
      90)
      ->Alignment = 2;
  Header_Item(
      header, "FROM_ID", 20, 65, 380, "من مستخدم", "From User",
      [this](T_Language) { return Get_Control_astext("FROM_ID"); }, 90);
  Header_Item(
      header, "TO_ID", 420, 65, 380, "إلى مستخدم", "To User",
      [this](T_Language) { return Get_Control_astext("TO_ID"); }, 90);
  f_table = &Admin_Rep_Table(report, 95);
  f_feed.Attach(*f_table, [this] { return static_cast<int>(f_rows.size()); }, [](int) { return true; });
  Admin_Rep_Text(*f_table, "USER_ID", "المستخدم", "User", 1, 120, [this](T_Language) {
    const T_User_Level_Row* r = Row();
    return r == nullptr ? std::string() : r->user_id;
  });
  Admin_Rep_Text(*f_table, "USER_NAME", "إسم المستخدم", "User Name", 2, 250, [this](T_Language l) {
    const T_User_Level_Row* r = Row();
    return r == nullptr ? std::string() : l == T_Language::ARABIC ? r->user_aname : r->user_lname;
  });
  Admin_Rep_Text(*f_table, "DICT_ID_NAME", "العنصر", "Object", 3, 250, [this](T_Language l) { return Dict_Name(l); });
  auto* obj_id = Admin_Rep_Text(*f_table, "OBJ_DICT_ID", "", "", 4, 100, [this](T_Language) {
    const T_User_Level_Row* r = Row();
    return r == nullptr ? std::string() : r->dict_id;
  });
  // The raw dictionary id is a column of the table but is not shown; the visible column beside it
  // gives the dictionary's name.
  obj_id->Hide_Item();
  Admin_Rep_Count(*f_table, "CLOSE_LEVEL", "مستوى الإعتماد", "Approval Level", 5, 110, false, [this] {
    const T_User_Level_Row* r = Row();
    return static_cast<long double>(r == nullptr ? 0 : Level_Number(r->level));
  });
  f_user_group = f_table->Add_Group("USER_GROUP");
  f_user_group->Caption.Assign("المستخدم", "User");
  f_user_group->Group_Level = 1;
  // The key is worked out for the row number passed in and not through Row(), so it can be asked
  // about a row other than the current one. An index out of range gives an empty key.
  f_feed.Key(*f_user_group, [this](int row) {
    return row >= 0 && row < static_cast<int>(f_rows.size()) ? f_rows[static_cast<std::size_t>(row)].user_id : std::string();
  });
  const auto user_text = [this](T_Language l) {
    const T_User_Level_Row* r = Row();
    return r == nullptr ? std::string() : r->user_id + "   " + (l == T_Language::ARABIC ? r->user_aname : r->user_lname);
  };
  // Each event holds its own copy of user_text, since the local goes away when the constructor
  // returns.
  f_user_group->Get_Data_Arab_Event = [user_text](O_Value& v) { v.AsText(user_text(T_Language::ARABIC)); };
  f_user_group->Get_Data_Latin_Event = [user_text](O_Value& v) { v.AsText(user_text(T_Language::LATIN)); };
  f_obj_group = f_table->Add_Group("OBJ_GROUP");
  f_obj_group->Caption.Assign("العنصر", "Object");
  // Both groups sit at level 1 because they are alternatives: O_ROFrmProp1StartForm shows one and
  // hides the other on each run.
  f_obj_group->Group_Level = 1;
  f_feed.Key(*f_obj_group, [this](int row) {
    return row >= 0 && row < static_cast<int>(f_rows.size()) ? f_rows[static_cast<std::size_t>(row)].dict_id : std::string();
  });
  f_obj_group->Get_Data_Arab_Event = [this](O_Value& v) { v.AsText(Dict_Name(T_Language::ARABIC)); };
  f_obj_group->Get_Data_Latin_Event = [this](O_Value& v) { v.AsText(Dict_Name(T_Language::LATIN)); };
}

O_Rep_Column* TO_R_REC_APPROVAL_USER_LEVEL::Column(std::string_view id) const {
  return f_table == nullptr ? nullptr : f_table->Column(id);
}

const T_User_Level_Row* TO_R_REC_APPROVAL_USER_LEVEL::Row() const {
  const int r = f_feed.Row();
  return r >= 0 && r < static_cast<int>(f_rows.size()) ? &f_rows[static_cast<std::size_t>(r)] : nullptr;
}

// Empty when the feed is on no row or the session does not have the dictionary; the second does
// not arise for rows from Read_User_Levels_Rep, which drops them.
std::string TO_R_REC_APPROVAL_USER_LEVEL::Dict_Name(T_Language language) const {
  const T_User_Level_Row* r = Row();
  const O_Dict* dict = r == nullptr ? nullptr : get_session_dict(session_id(), r->dict_id);
  if (dict == nullptr) return {};
  return language == T_Language::ARABIC ? dict->Obj_Name.AText() : dict->Obj_Name.LText();
}

void TO_R_REC_APPROVAL_USER_LEVEL::O_ROFrmProp1StartForm() {
  auto* q = dynamic_cast<TO_Q_REC_APPROVAL_USER_LEVEL*>(RQForm());
  const T_User_Level_Criteria c = q != nullptr ? q->Criteria() : T_User_Level_Criteria{};
  // Grouped by user the user's columns say nothing new; grouped by object the object's column.
  c.by_object ? f_obj_group->Show_Item() : f_obj_group->Hide_Item();
  c.by_object ? f_user_group->Hide_Item() : f_user_group->Show_Item();
  // Each item is shown or hidden explicitly on both branches, so a second run with the other
  // grouping undoes what the first one set.
  for (const char* id : {"USER_ID", "USER_NAME"})
    if (O_Rep_Column* col = Column(id)) c.by_object ? col->Show_Item() : col->Hide_Item();
  if (O_Rep_Column* col = Column("DICT_ID_NAME")) c.by_object ? col->Hide_Item() : col->Show_Item();
  // The reader empties f_rows before it does anything else, so after an error the report has no
  // rows and not those of the last run.
  if (const T_Result r = Read_User_Levels_Rep(session_id(), c, f_rows); r != 0) Show_Error(Language(), r);
  f_feed.Restart();
}

// ---------------------------------------------------------------------------------------------

void Register_Approval_Level_Reports() {
  // Each id here repeats the one its class sets on itself in its constructor.
  Register_Form_Class("O_Q_REC_APPROVAL_LEVEL", [](platform::Component* o) { return new TO_Q_REC_APPROVAL_LEVEL(o); });
  Register_Form_Class("O_R_REC_APPROVAL_LEVEL", [](platform::Component* o) { return new TO_R_REC_APPROVAL_LEVEL(o); });
  Register_Form_Class("O_Q_REC_APPROVAL_USER_LEVEL",
                      [](platform::Component* o) { return new TO_Q_REC_APPROVAL_USER_LEVEL(o); });
  Register_Form_Class("O_R_REC_APPROVAL_USER_LEVEL",
                      [](platform::Component* o) { return new TO_R_REC_APPROVAL_USER_LEVEL(o); });
}

void Unregister_Approval_Level_Reports() {
  // This list must name the same ids as the registration above; one added there has to be added
  // here too, or its class stays registered.
  for (const char* id : {"O_Q_REC_APPROVAL_LEVEL", "O_R_REC_APPROVAL_LEVEL", "O_Q_REC_APPROVAL_USER_LEVEL",
                         "O_R_REC_APPROVAL_USER_LEVEL"})
    Unregister_Form_Class(id);
}

}  // namespace zyl
