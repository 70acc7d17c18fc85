/*
 * Lays out the printed change log once, in the constructor, and fills it afresh on each run. The
 * header items, columns and group headings are closures that hold no rows: they look at f_criteria
 * and at the feed's current row in f_rows when the report asks for a value. Start_Report, hooked
 * to the report's Before_Event, therefore has to run before anything prints, as it copies the
 * criteria, reads the rows and restarts the feed. The reported form is reached through the
 * criteria form, and without one the lookups fall back to empty text or the stored name.
 */
#include "reporting/data_changes_report.h"

#include "dictionary/code_lookups.h"

#include <utility>

#include "controls/data_control.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "foundation/globals.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "reporting/model/report_bands.h"
#include "reporting/model/report_items.h"
#include "reporting/tables/rep_column.h"
#include "reporting/tables/rep_table.h"

namespace zyl {

namespace {

constexpr const char* kAReportTitle = "تقرير تغيرات البيانات";
constexpr const char* kLReportTitle = "Data Changes Rep.";

std::string Pick(const std::string& arabic, const std::string& latin, T_Language language) {
  return language == T_Language::ARABIC ? arabic : latin;
}

}  // namespace

TR_SYS_Form_Data_CHANGES_LOG::TR_SYS_Form_Data_CHANGES_LOG(platform::Component* owner) : O_ROForm(owner) {
  Form_Prop()->Id("R_SYS_FORM_DATA_CHANGES_LOG");
  Form_Prop()->Caption().Assign(kAReportTitle, kLReportTitle);
  O_CustomReport& report = Get_Report();
  // No query drives the report or its table; rows come from f_rows through f_feed, attached at the
  // end of the constructor.
  report.Query = nullptr;
  report.ReportWidth = 1000;
  report.Separate_Pages = LOGIC_TRUE;
  report.ignore_extra_where = LOGIC_TRUE;
  report.Before_Event = [this](T_Logic& go_on) { Start_Report(go_on); };
  auto* header = report.Add_Band<O_PageHeader>("HEADER");
  header->F_ATop = 0;
  header->Height = 95;
  const auto item = [header](const char* id, int left, int top, const char* a, const char* l,
                             std::function<std::string(T_Language)> value) {
    auto* i = header->Add_Item<O_Text_Item>(id);
    i->Caption.Assign(a, l);
    // An empty Arabic caption, as for REP_TITLE, takes no caption width; the captioned criteria
    // items get 80.
    i->Cap_Width = *a == 0 ? 0 : 80;
    i->Left = left;
    i->Top = top;
    i->Width = 360;
    i->Get_Data_Arab_Event = [value](O_Value& v) { v.AsText(value(T_Language::ARABIC)); };
    i->Get_Data_Latin_Event = [value](O_Value& v) { v.AsText(value(T_Language::LATIN)); };
  };
  item("REP_TITLE", 320, 5, "", "", [](T_Language l) { return std::string(Pick(kAReportTitle, kLReportTitle, l)); });
  // The reported form's caption.
  item("FORM_TITLE_NAME", 320, 25, "", "", [this](T_Language l) {
    O_Form* obj = Obj_Form();
    return obj == nullptr ? std::string() : Pick(obj->Title().AText(), obj->Title().LText(), l);
  });
  // The user range's ends with their names.
  const auto user = [this](const std::string T_Changes_Log_Criteria::*end) {
    // The member pointer picks which end of the range to show, so one closure serves both items.
    // The id and its names are looked up when the item prints, not here, where f_criteria is still
    // empty; an open end gives empty text.
    return [this, end](T_Language l) {
      const std::string& id = f_criteria.*end;
      if (id.empty()) return std::string();
      std::string aname, lname;
      Read_User_Names(session_id(), id, aname, lname);
      return id + "  " + Pick(aname, lname, l);
    };
  };
  item("FROM_USER", 20, 50, "من مستخدم", "From User", user(&T_Changes_Log_Criteria::From_User));
  item("TO_USER", 420, 50, "إلى مستخدم", "To User", user(&T_Changes_Log_Criteria::To_User));
  item("FROM_DATE", 20, 70, "من تاريخ", "From Date", [this](T_Language) { return f_criteria.From_Date; });
  item("TO_DATE", 420, 70, "إلى تاريخ", "To Date", [this](T_Language) { return f_criteria.To_Date; });

  auto* t = report.Add_Band<o_rep_table>("REP_TABLE");
  f_table = t;
  t->Query = nullptr;
  t->F_ATop = 100;
  t->Height = 900;
  t->Group_Footer_Draw = LOGIC_TRUE;
  t->Rep_Footer_Draw = LOGIC_FALSE;
  t->Row_Height_Value = 20;
  const auto column = [this, t](const char* id, int order, int width, const char* a, const char* l,
                                std::function<std::string(const T_Change_Row&, T_Language)> value) {
    auto* c = t->Add_Column<O_Rep_Text_Column>(id);
    c->Caption.Assign(a, l);
    c->order = order;
    c->Width = width;
    // Both language events go through Current(), so a feed standing outside the rows gives an
    // empty cell instead of an access past the end of f_rows.
    c->Col_Value_Arabic_Event = [this, value](O_Rep_Column&, O_Value& v, int) {
      const T_Change_Row* r = Current();
      v.AsText(r != nullptr ? value(*r, T_Language::ARABIC) : std::string());
    };
    c->Col_Value_Latin_Event = [this, value](O_Rep_Column&, O_Value& v, int) {
      const T_Change_Row* r = Current();
      v.AsText(r != nullptr ? value(*r, T_Language::LATIN) : std::string());
    };
  };
  // The six widths add up to 970, within the report's 1000; with the two user columns hidden 720
  // remains. Start_Report finds those two by their ids, so an id changed here must change there
  // too.
  column("USER_ID", 1, 90, "المستخدم", "User", [](const T_Change_Row& r, T_Language) { return r.User_Id; });
  column("USER_NAME", 2, 160, "الإسم", "Name",
         [](const T_Change_Row& r, T_Language l) { return Pick(r.User_AName, r.User_LName, l); });
  // A header value has no line.
  column("COUNTER", 3, 70, "رقم السطر", "Counter",
         [](const T_Change_Row& r, T_Language) { return Str2Num(r.Counter) > 0 ? r.Counter : std::string(); });
  // The criteria form knows the captions of the reported form; without it the stored control name
  // prints.
  column("CTRL_NAME", 4, 170, "إسم الحقل", "Ctrl. Name", [this](const T_Change_Row& r, T_Language l) {
    const TQ_SYS_Form_Data_CHANGES_LOG* q = Criteria_Form();
    return q != nullptr ? q->Ctrl_Caption(r.Ctrl_Name, l) : r.Ctrl_Name;
  });
  column("OLD_VALUE", 5, 240, "القيمة السابقة", "Prev Value",
         [](const T_Change_Row& r, T_Language l) { return Pick(r.AOld, r.LOld, l); });
  column("NEW_VALUE", 6, 240, "القيمة الجديدة", "New Value",
         [](const T_Change_Row& r, T_Language l) { return Pick(r.AVal, r.LVal, l); });
  t->Sort_Columns();

  // Takes the row number handed to a key callback, whereas Current() depends on where the feed
  // stands.
  const auto row_at = [this](int row) -> const T_Change_Row* {
    return row >= 0 && row < static_cast<int>(f_rows.size()) ? &f_rows[static_cast<std::size_t>(row)] : nullptr;
  };
  // One heading per user: the id and the name.
  f_user_grp = t->Add_Group("USER_GRP");
  f_user_grp->Group_Level = 1;
  f_user_grp->Footer_Draw = LOGIC_TRUE;
  f_feed.Key(*f_user_grp, [row_at](int row) {
    const T_Change_Row* r = row_at(row);
    return r != nullptr ? r->User_Id : std::string();
  });
  const auto user_heading = [this](T_Language l) {
    const T_Change_Row* r = Current();
    return r == nullptr ? std::string()
                        : Pick("المستخدم ", "User ", l) + r->User_Id + "  " + Pick(r->User_AName, r->User_LName, l);
  };
  f_user_grp->Get_Data_Arab_Event = [user_heading](O_Value& v) { v.AsText(user_heading(T_Language::ARABIC)); };
  f_user_grp->Get_Data_Latin_Event = [user_heading](O_Value& v) { v.AsText(user_heading(T_Language::LATIN)); };
  // One heading per record and saving: two savings of a record are two groups.
  f_key_grp = t->Add_Group("KEY_VAL_GROUP");
  f_key_grp->Group_Level = 2;
  f_key_grp->Footer_Draw = LOGIC_TRUE;
  // The \x1f between the parts keeps different rows from giving the same key: serial "1" with key
  // "23" and serial "12" with key "3" would both read "123" if simply joined. The user id leads,
  // so a change of user also starts a new record group.
  f_feed.Key(*f_key_grp, [row_at](int row) {
    const T_Change_Row* r = row_at(row);
    return r != nullptr ? r->User_Id + "\x1f" + r->Trans_Serial + "\x1f" + r->Key_Val + "\x1f" + r->Add_Date + "\x1f" +
                              r->Add_Time
                        : std::string();
  });
  f_key_grp->Get_Data_Arab_Event = [this](O_Value& v) {
    const T_Change_Row* r = Current();
    v.AsText(r != nullptr ? Key_Heading(*r, T_Language::ARABIC) : std::string());
  };
  f_key_grp->Get_Data_Latin_Event = [this](O_Value& v) {
    const T_Change_Row* r = Current();
    v.AsText(r != nullptr ? Key_Heading(*r, T_Language::LATIN) : std::string());
  };
  // The count is taken from f_rows through a closure, so it follows what Start_Report last read; a
  // number captured here would stay 0.
  f_feed.Attach(*t, [this] { return static_cast<int>(f_rows.size()); }, [](int) { return true; });
}

// Null when no criteria form is attached or when it is of another class; callers have to test it.
TQ_SYS_Form_Data_CHANGES_LOG* TR_SYS_Form_Data_CHANGES_LOG::Criteria_Form() const {
  return dynamic_cast<TQ_SYS_Form_Data_CHANGES_LOG*>(RQForm());
}

O_Form* TR_SYS_Form_Data_CHANGES_LOG::Obj_Form() const {
  const TQ_SYS_Form_Data_CHANGES_LOG* q = Criteria_Form();
  return q != nullptr ? q->Obj_Form() : nullptr;
}

// The pointer leads into f_rows and holds only until Start_Report refills or clears the vector, so
// the closures use it at once and do not keep it.
const T_Change_Row* TR_SYS_Form_Data_CHANGES_LOG::Current() const {
  const int row = f_feed.Row();
  return row >= 0 && row < static_cast<int>(f_rows.size()) ? &f_rows[static_cast<std::size_t>(row)] : nullptr;
}

std::string TR_SYS_Form_Data_CHANGES_LOG::Key_Heading(const T_Change_Row& row, T_Language language) const {
  // The reported form's key control names the record; a form without one prints the key alone.
  std::string caption;
  // For Arabic, the caption and the date are asked for with Get_Lang1() instead of the ARABIC
  // value, while Op_Name takes the language as given.
  if (O_Form* obj = Obj_Form())
    if (O_Control* key = obj->Key_Control())
      caption = Trim_Text(key->Ctrl_Caption(language == T_Language::ARABIC ? Get_Lang1() : T_Language::LATIN));
  const std::string date =
      Format_Date_Text(O_Main_Data().Date_Type, row.Add_Date, T_Date_Format::DD_MM_YY,
                       language == T_Language::ARABIC ? Get_Lang1() : T_Language::LATIN);
  const std::string op = TQ_SYS_Form_Data_CHANGES_LOG::Op_Name(row.Op_Type, language);
  if (language == T_Language::ARABIC)
    return caption + "  " + row.Key_Val + " -- " + op + " --   في يوم " + date + " --  في وقت  " + row.Add_Time;
  // With caption "No" and key "125" the text starts "No 125 --  ", followed by the operation;
  // without a caption it starts with the blank before the key.
  return caption + " " + row.Key_Val + " --  " + op + " --   Date  " + date + " --   Time  " + row.Add_Time;
}

void TR_SYS_Form_Data_CHANGES_LOG::Start_Report(T_Logic& go_on) {
  const TQ_SYS_Form_Data_CHANGES_LOG* q = Criteria_Form();
  // A copy is kept so that the header prints the same criteria the rows were read with, even if
  // the controls change afterwards.
  f_criteria = q != nullptr ? q->Criteria() : T_Changes_Log_Criteria{};
  // Without a reported form there is nothing to report (every form's changes would otherwise show).
  const T_Result r = q != nullptr && q->Obj_Form() != nullptr ? Read_Form_Changes(session_id(), f_criteria, f_rows) : 0;
  // The read was skipped in this case, so rows left from an earlier run have to go; the run itself
  // still goes on, with no rows.
  if (q == nullptr || q->Obj_Form() == nullptr) f_rows.clear();
  // Restarted only after f_rows has its new content, as the feed's position belongs to the
  // previous rows.
  f_feed.Restart();
  // Grouped by user: a heading per user and no user columns; else the user on each row.
  const bool grouped = f_criteria.Group_By_User;
  // Both states are set on each run, because the same report object can run grouped once and
  // ungrouped the next time.
  grouped ? f_user_grp->Show_Item() : f_user_grp->Hide_Item();
  for (const char* id : {"USER_ID", "USER_NAME"})
    if (O_Rep_Column* c = f_table->Column(id)) grouped ? c->Hide_Item() : c->Show_Item();
  // A failed read drops whatever rows had arrived, shows the error and stops the run through
  // go_on, so a partial log is not printed as if complete.
  if (r != 0) {
    f_rows.clear();
    Show_Error(Language(), r);
    go_on = LOGIC_FALSE;
  }
}

void Register_Data_Changes_Report_Form() {
  // The id matches the one the constructor gives Form_Prop(); the factory returns a raw pointer to
  // a form created under the owner passed in.
  Register_Form_Class("R_SYS_FORM_DATA_CHANGES_LOG",
                      [](platform::Component* o) -> o_Abs_form* { return new TR_SYS_Form_Data_CHANGES_LOG(o); });
}

void Unregister_Data_Changes_Report_Form() { Unregister_Form_Class("R_SYS_FORM_DATA_CHANGES_LOG"); }

}  // namespace zyl
