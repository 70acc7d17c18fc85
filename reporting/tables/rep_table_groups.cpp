// The groups of a report table (O_Rep_Group: key, scope, filter, header text) and the grouped table
// (o_rep_table): groups ordered and nested, their headers and footers printed as the key changes, new
// pages and the columns' widths over the report.

#include "reporting/tables/rep_table.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "database/query.h"
#include "database/records.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "platform/ui/canvas.h"
#include "dictionary/record_security.h"
#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "foundation/ini_file.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "reporting/model/elements.h"
#include "reporting/model/rep_page.h"
#include "reporting/model/report.h"

namespace zyl {

// ---------------------------------------------------------------- groups

O_Rep_Group::O_Rep_Group() { Single_Value = LOGIC_FALSE; }

// Takes only an o_rep_table or null; another kind of band throws before f_parent is touched. A
// group whose level is still -1 gets the table's current group count, so with two groups counted
// already it becomes level 2, while a level set earlier is kept.
void O_Rep_Group::SetParent(O_BLOCK* band) {
  auto* table = dynamic_cast<o_rep_table*>(band);
  if (band != nullptr && table == nullptr) throw std::logic_error("Parent Is Not A Report Table");
  f_parent = band;
  if (table != nullptr && Group_Level == -1) Group_Level = table->Group_Count();
}

// The cast of a null parent gives null, so a group not yet placed in a table answers null.
const Element_Table_Hooks* O_Rep_Group::Item_Table() const { return dynamic_cast<o_rep_table*>(f_parent); }

namespace {

// The names of a ";"-separated list, trimmed, blanks left out.
std::vector<std::string> Names_Of(const std::string& list) {
  std::vector<std::string> names;
  std::size_t start = 0;
  // A missing separator clamps end to the list's size, and the step past it ends the loop, so the
  // last name needs no ";" after it: "A; ;B" gives A and B, and an empty list gives no names.
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(';', start), list.size());
    if (std::string name = Trim_Text(list.substr(start, end - start)); !name.empty()) names.push_back(std::move(name));
    start = end + 1;
  }
  return names;
}

}  // namespace

// The key comes from the table's row, not from the group's own query. The record stays as it was
// when the group is hidden or the table has no current row, and key names the query lacks are
// passed over.
void O_Rep_Group::Read_Key(O_Flds& record) const {
  if (IS_Hidden() == LOGIC_TRUE || f_parent == nullptr || f_parent->Query == nullptr || !f_parent->Query->Active() ||
      f_parent->Query->Eof())
    return;
  for (const std::string& name : Names_Of(skip_fld_names))
    if (const auto fld = f_parent->Query->Fld_is_Exist(name)) record.Add_Text_Fld(name, fld->Value().AsText());
}

// Takes the key of the row about to be left. Both snapshots are emptied here because
// Do_After_Valid_Skip only adds to its own. The first handler set wins, and skip_fld_names counts
// only when there is none; Before_Skip_Event serves this side alone.
void O_Rep_Group::Do_Before_Valid_Skip() {
  Before_Skip_Flds.clear_data();
  After_Skip_Flds.clear_data();
  O_Query* query = f_parent != nullptr ? f_parent->Query : nullptr;
  if (Group_change_Event)
    Group_change_Event(*this, Before_Skip_Flds);
  else if (Before_Skip_Event)
    Before_Skip_Event(query, Before_Skip_Flds);
  else if (Group_Print_Event)
    Group_Print_Event(query, Before_Skip_Flds);
  else
    Read_Key(Before_Skip_Flds);
}

// Takes the key of the row just reached. It adds to After_Skip_Flds without clearing it, so the
// caller must have emptied it: Do_Before_Valid_Skip does so for a step, Print_Group_Header does so
// itself.
void O_Rep_Group::Do_After_Valid_Skip() {
  O_Query* query = f_parent != nullptr ? f_parent->Query : nullptr;
  if (Group_change_Event)
    Group_change_Event(*this, After_Skip_Flds);
  else if (Group_Print_Event)
    Group_Print_Event(query, After_Skip_Flds);
  else
    Read_Key(After_Skip_Flds);
}

// Compares the two snapshots taken around a step, so both must have been filled first. It also has
// a side effect: a changed key of one field becomes Current_Dict_value, the value Generate_Element
// tests for access. A key of several fields leaves that value alone.
bool O_Rep_Group::Group_Changed() {
  if (IS_Visible() != LOGIC_TRUE || Before_Skip_Flds.Flds_are_equal(After_Skip_Flds)) return false;
  if (After_Skip_Flds.count() == 1) Current_Dict_value = After_Skip_Flds.Get(0)->AsText();
  return true;
}

// Stores the level and leaves the group where it stands, except for -1, which sorts the table at
// once and so puts the group ahead of levels from 0 up. Change_Group_Level is the one that moves a
// group for other levels.
void O_Rep_Group::Set_Group_Level(int level) {
  Group_Level = level;
  if (level == -1)
    if (auto* table = dynamic_cast<o_rep_table*>(f_parent)) table->Sort_Groups();
}

// The level is stored before the move because Move_Group reads it from the group to find the new
// place.
void O_Rep_Group::Change_Group_Level(int level) {
  Group_Level = level;
  if (auto* table = dynamic_cast<o_rep_table*>(f_parent)) table->Move_Group(this);
}

T_Logic O_Rep_Group::DoScope() {
  if (IS_Hidden() == LOGIC_TRUE) return LOGIC_TRUE;
  const O_CustomReport* report = f_parent != nullptr ? f_parent->Report() : nullptr;
  if (report != nullptr && report->Host != nullptr) {
    // Messages are processed before the cancel flag is read, so a cancel that arrives during the
    // processing ends the group at this record and not one later.
    report->Host->Process_Messages();
    if (report->Host->Cancel_Requested()) return LOGIC_FALSE;
  }
  // A scope handler replaces the test on the query altogether. The flag starts as true, so the
  // handler must clear it to end the group.
  if (OnScope) {
    T_Logic flag = LOGIC_TRUE;
    OnScope(Query, flag);
    return flag;
  }
  return Query != nullptr && Query->Active() && !Query->Eof() ? LOGIC_TRUE : LOGIC_FALSE;
}

// Without a handler each record passes, and a handler that leaves the flag alone accepts the
// record.
T_Logic O_Rep_Group::DoFilter() {
  T_Logic flag = LOGIC_TRUE;
  if (IS_Visible() == LOGIC_TRUE && OnFilter) OnFilter(Query, flag);
  return flag;
}

// Steps at least once, then goes on over records the filter rejects while the scope lasts. From A,
// with B rejected and C accepted, it stops on C. It can also stop at the end of the scope, so the
// caller must ask DoScope again before using the record.
void O_Rep_Group::DoSkip() {
  if (IS_Hidden() == LOGIC_TRUE) return;
  do {
    if (OnSkip)
      OnSkip(Query);
    else if (Query != nullptr)
      Query->Next();
    else
      return;
  } while (DoFilter() != LOGIC_TRUE && DoScope() == LOGIC_TRUE);
}

// Closes the query first so that it opens afresh with the criteria of this moment. The group's own
// handler supplies them if set; otherwise the report's host does, for the current language. They
// must be handed over before the opening, and the move to the first record is made only when the
// query did open.
void O_Rep_Group::Open_Query() {
  if (IS_Visible() != LOGIC_TRUE || Query == nullptr) return;
  Query->Close();
  O_Flds params;
  if (OnAssign_Query_Flds)
    OnAssign_Query_Flds(*this, params);
  else if (f_parent != nullptr && f_parent->Report() != nullptr && f_parent->Report()->Host != nullptr)
    f_parent->Report()->Host->Get_Query_Flds(Language(), params);
  Query->Query_Flds(&params);
  Query->Open_Query(session_id());
  if (Query->Active()) Query->First();
}

// The header reads " - " and each field's text after the group's caption: the fields of the
// language (three lists of names) from the group's own row (a master group) and the table's row;
// names the rows lack are completed from the master table's record keyed by the first name.
void O_Rep_Group::Fill_Value(const O_Value* given, T_Language language, O_Value& value) {
  value.Data_Type(T_Data_Type::IS_TEXT);
  // A given value is taken as it is: no fields are read, no event runs and no user text is added.
  if (given != nullptr) {
    value.Assign(given);
    return;
  }
  const bool first = Element_Lang1() == language;
  std::vector<std::string> names;
  for (const std::string* list : first ? std::vector<const std::string*>{&Fld_Name_Arab, &Fld_Name_Arab2, &Fld_Name_Arab3}
                                       : std::vector<const std::string*>{&Fld_Name_Latin, &Fld_Name_Latin2, &Fld_Name_Latin3})
    for (std::string& name : Names_Of(*list)) names.push_back(std::move(name));
  O_Flds row;
  auto add_row = [&row](O_Query* query) {
    if (query != nullptr && query->Active() && !query->Eof())
      if (const std::unique_ptr<O_Flds> fields = query->Flds()) row.Add_Flds(*fields);
  };
  add_row(Query);
  if (f_parent != nullptr) add_row(f_parent->Query);
  // Kept parallel to names, so a text that is missing now can be filled later in its own place and
  // the order of the header's parts does not change.
  std::vector<std::string> texts(names.size());
  bool missing = false;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (const O_Fld* fld = row.Fld_Is_Exist(names[i]))
      texts[i] = fld->AsText();
    else
      missing = true;
  }
  // The first name must be in the row, because its text is the key of the master record. With
  // names CODE;TITLE and a row holding only CODE = 7, the record for 7 is read and supplies TITLE.
  // Fields the row does have keep the row's text.
  if (missing && !names.empty() && row.Fld_Is_Exist(names[0]) != nullptr && Master_Table_Info != nullptr) {
    O_Flds master;
    if (Read_Rec_By_Keys_Info(session_id(), Master_Table_Info, names[0], texts[0], &master) == 0)
      for (std::size_t i = 1; i < names.size(); ++i)
        if (row.Fld_Is_Exist(names[i]) == nullptr)
          if (const O_Fld* fld = master.Fld_Is_Exist(names[i])) texts[i] = fld->AsText();
  }
  // The separator goes before each text that is not empty, the first included, since the group's
  // caption stands in front: "7", "" and "Cairo" give " - 7 - Cairo".
  std::string text;
  for (const std::string& t : texts)
    if (!t.empty()) text += " - " + t;
  // Stored before the events run, so a handler finds the composed text and can change or replace
  // it. The item event takes precedence, and the plain value event runs only without it.
  value.AsText(text);
  if (const T_Rep_Item_Value_Event& event = Item_Data_Event(language))
    event(*this, value);
  else if (const T_Rep_Value_Event& data = Data_Event(language))
    data(value);
  // Added after the events, so the user's text follows whatever a handler has put in the value.
  if (const auto* table = dynamic_cast<const o_rep_table*>(f_parent))
    if (const std::string user = table->Get_User_Grp_Data(Name, language); !user.empty())
      value.AsText(value.AsText() + user);
}

std::unique_ptr<O_Element> O_Rep_Group::Generate_Element(int left, int top, int width, int height) {
  if (IS_Hidden() == LOGIC_TRUE) return nullptr;
  auto element = std::make_unique<O_Text_Element>(left, height, width, top);
  element->Single_Value = LOGIC_FALSE;
  // Arabic_Value holds the text of the first language, whichever that is, and Latin_Value() the
  // other. With LATIN as first language the Arabic_Value slot therefore carries the Latin fields.
  Fill_Value(nullptr, Element_Lang1(), element->Arabic_Value);
  Fill_Value(nullptr, Element_Lang1() == T_Language::ARABIC ? T_Language::LATIN : T_Language::ARABIC,
             element->Latin_Value());
  element->Caption.Assign(Caption);
  element->Cap_Width = Cap_Width;
  element->Font = Font;
  element->Alignment(0);
  element->Parent_Item = this;
  element->Element_Parent = T_Element_Parent::epGroupHeader;
  // Every occurrence is tested from its own key: a secured one never hides the next.
  Secured_data = LOGIC_FALSE;
  // Only a group tied to a dictionary entry or a master is tested. The test uses
  // Current_Dict_value, so the occurrence's key must have been read before the element is
  // generated.
  if (!F_Dict_Id.empty() || !Dict_Master_Id.empty())
    if (Check_Secured_Value(session_id(), F_Dict_Id, Dict_Master_Id, element.get(), Current_Dict_value) == LOGIC_TRUE)
      Secured_data = LOGIC_TRUE;
  // A plain pointer to an element the caller owns. It is good only as long as that element lives,
  // so Print_Group_Header clears it when the element is dropped or its page cannot be held.
  Last_Element = element.get();
  return element;
}

// ---------------------------------------------------------------- the grouped table

o_rep_table::o_rep_table() {
  Group_Footer_Draw = LOGIC_FALSE;
  Rep_Footer_Draw = LOGIC_TRUE;
}

// The groups are sorted before the columns, whose per-group values are then brought to the new
// group count. A group added later with an equal level stays behind the earlier one.
O_Rep_Group* o_rep_table::Add_Group(std::string_view name) {
  O_Rep_Group* group = Add_Item<O_Rep_Group>(name);
  f_groups.push_back(group);
  Sort_Groups();
  Sort_Columns();
  return group;
}

// The order of f_groups is the nesting, outermost first. The sort is stable, so groups of equal
// level keep the order they had.
void o_rep_table::Sort_Groups() {
  std::stable_sort(f_groups.begin(), f_groups.end(),
                   [](const O_Rep_Group* a, const O_Rep_Group* b) { return a->Group_Level < b->Group_Level; });
}

O_Rep_Group* o_rep_table::Get_Group_By_Id(std::string_view id) const { return Get_Group(Get_Group_Order_By_Id(id)); }

// Gives the position in the nesting order, not the Group_Level, and ignores letter case. The
// answer is -1 when no group has the id.
int o_rep_table::Get_Group_Order_By_Id(std::string_view id) const {
  for (std::size_t i = 0; i < f_groups.size(); ++i)
    if (Upper_Text(f_groups[i]->Id()) == Upper_Text(id)) return static_cast<int>(i);
  return -1;
}

// Asks whether header and footer still fit on this page. With heights 20 and 15, both drawn, they
// need 22 + 17 = 39, so at Current_Top 770 and a bottom of 800 the answer is yes, a new page is
// needed. With In_New_Page, any position below the table's top is enough.
T_Logic o_rep_table::Table_Needs_New_Page() const {
  if (In_New_Page == LOGIC_TRUE && Table_Top() < Current_Top) return LOGIC_TRUE;
  const int header_area = Header_Draw == LOGIC_TRUE ? Header_Height() + 2 : 1;
  const int footer_area = Footer_Draw == LOGIC_TRUE ? Footer_Height() + 2 : 1;
  return Table_Bottom() < Current_Top + header_area + footer_area ? LOGIC_TRUE : LOGIC_FALSE;
}

T_Logic o_rep_table::Print_Rows() {
  while (In_Scope() == LOGIC_TRUE) {
    if (Row_Passes_Filter() == LOGIC_TRUE) {
      // With Print_Empty_Groups the waiting headers go out here, ahead of the user's own rows.
      // Otherwise they wait for Before_Data_Row.
      if (Print_Empty_Groups == LOGIC_TRUE) Print_Pending_Group_Headers();
      Print_User_Rows_Before();
      Print_Row(1);
      Print_User_Rows_After();
    }
    // Runs for rejected rows too, so a key change on a filtered row still closes its groups and
    // queues the new headers.
    Skip_Row();
  }
  return LOGIC_FALSE;
}

T_Logic o_rep_table::has_active_group() const {
  for (const O_Rep_Group* group : f_groups)
    if (group->IS_Hidden() != LOGIC_TRUE) return LOGIC_TRUE;
  return LOGIC_FALSE;
}

// Each column keeps one value per group, so the sizes must follow the number of groups whenever
// one is added or moved. Columns that already match are left untouched.
void o_rep_table::Sort_Columns() {
  o_rep_table_abs::Sort_Columns();
  for (O_Rep_Column* column : f_columns)
    if (static_cast<int>(column->Groups_Values.size()) != Group_Count()) column->Set_Group_Count(Group_Count());
}

// The table's own flag can only switch the count on; when it is not set, the host decides.
T_Logic o_rep_table::Draw_Rows_Count() const {
  if (F_Draw_Rows_Count == LOGIC_TRUE) return LOGIC_TRUE;
  return Report() != nullptr && Report()->Host != nullptr ? Report()->Host->Count_Rep_Rows() : LOGIC_FALSE;
}

// Without a report the table is its own page, reaching from 0 to its Height.
int o_rep_table::Table_Top() const { return Report() != nullptr ? Report()->Table_Top() : 0; }
int o_rep_table::Table_Bottom() const { return Report() != nullptr ? Report()->Table_Bottom() : Height; }

// The answer is reversed from what the name suggests: true means go on, false means a cancel was
// requested.
T_Logic o_rep_table::Check_Cancel_Rep() const {
  const O_CustomReport* report = Report();
  return report != nullptr && report->Host != nullptr && report->Host->Cancel_Requested() ? LOGIC_FALSE : LOGIC_TRUE;
}

int o_rep_table::Group_Index(const O_Rep_Group* group) const {
  for (std::size_t i = 0; i < f_groups.size(); ++i)
    if (f_groups[i] == group) return static_cast<int>(i);
  return -1;
}

// One visible secured group at any level is enough. Print_Group_Header relies on this to hold back
// the inner headers too, so a flag must be cleared when its occurrence ends, or the next ones
// would stay unprinted.
bool o_rep_table::Group_Secured() const {
  for (const O_Rep_Group* group : f_groups)
    if (group->IS_Visible() == LOGIC_TRUE && group->Secured_data == LOGIC_TRUE) return true;
  return false;
}

// Counts the row in every group at once, inner and outer. As Print_Group_Header sets a group's
// count to zero, each holds the rows since its own header.
void o_rep_table::Add_Data_Order_Rows() {
  o_rep_table_abs::Add_Data_Order_Rows();
  for (O_Rep_Group* group : f_groups) ++group->Grp_Row_Count;
}

// Breaks the page when h does not fit and answers true if it did. Kinds 1, 2 and 6 also keep room
// for the footers: with h 18, Footer_Height 20 and both footers on, 18 + 22 + 21 = 61 is needed,
// so a Data_Bottom of 800 admits the row down to Current_Top 739. Other kinds need h alone.
T_Logic o_rep_table::Check_Row_Room(int kind, int h) {
  const int footer = Can_Print_Footer() == LOGIC_TRUE ? Footer_Height() + 2 : 1;
  const int rep_footer = Rep_Footer_Draw == LOGIC_TRUE ? Footer_Height() + 1 : 1;
  int room = h;
  if (kind == 1 || kind == 2 || kind == 6) room = h + footer + rep_footer;
  if (Data_Bottom() >= Current_Top + room) return LOGIC_FALSE;
  New_Page();
  return LOGIC_TRUE;
}

void o_rep_table::New_Page() {
  // Filling the page and printing its footer can ask for room again, and this flag keeps such a
  // request from starting a second page inside the first.
  if (f_printing_new_page || Report() == nullptr) return;
  f_printing_new_page = true;
  // Put aside because the rows printed for the page break would use the same place. It comes back
  // after the header, and the interrupted row goes on with its own information.
  std::unique_ptr<O_Rep_Row_Info> row_info = std::move(Current_Row_Info);
  Fill_Page_With_Empty_Rows();
  Print_Footer();
  Add_Table_Line();
  // The page totals are reset only after Print_Footer has had them, and before any row of the next
  // page is added.
  for (O_Rep_Column* column : f_columns) column->Init_Page_Total();
  O_CustomReport& report = *Report();
  // A table that does not continue tells the report where it ended and lets it make the full page
  // change, then resumes at Table_Top(). A continuing one only adds a page and starts at a fixed
  // 10.
  if (Continues == LOGIC_FALSE) {
    report.Current_Top = Current_Top;
    report.New_Page();
    Current_Top = Table_Top();
  } else {
    report.AddPage();
    Current_Top = 10;
  }
  Print_Header();
  Current_Row_Info = std::move(row_info);
  f_printing_new_page = false;
}

T_Logic o_rep_table::Print_Row(int kind, O_Rep_Group* group) {
  // The room check runs before the row counts, so a row that breaks the page prints on the new one.
  return o_rep_table_abs::Print_Row(kind, group);
}

// Headers wait until a row is really about to print, so a group whose rows are all filtered out
// leaves no header behind. With Print_Empty_Groups, Print_Rows has sent them out already.
void o_rep_table::Before_Data_Row() {
  if (Print_Empty_Groups != LOGIC_TRUE) Print_Pending_Group_Headers();
}

// A group waits at most once. Both Print_Group_Level and Skip_Row queue groups, and a second entry
// would print the same header twice.
void o_rep_table::Push_Group(O_Rep_Group* group) {
  if (std::find(f_pending.begin(), f_pending.end(), group) == f_pending.end()) f_pending.push_back(group);
}

void o_rep_table::Print_Pending_Group_Headers() {
  // Groups may have been queued in any order, and outer headers must stand above inner ones.
  std::stable_sort(f_pending.begin(), f_pending.end(),
                   [](const O_Rep_Group* a, const O_Rep_Group* b) { return a->Group_Level < b->Group_Level; });
  while (!f_pending.empty()) {
    O_Rep_Group* group = f_pending.front();
    // Taken off the list before printing, so a call that comes back here during the printing, for
    // example through a page break, does not find the group again.
    f_pending.erase(f_pending.begin());
    Print_Group_Header(*group);
  }
}

void o_rep_table::Print_Group_Header(O_Rep_Group& group) {
  // Under a secured occurrence of an outer group nothing prints, not even inner headers.
  if (group.IS_Hidden() == LOGIC_TRUE || Group_Secured()) return;
  // The header is at least as tall as a data row. The larger height is stored in the group, so it
  // stays for later occurrences.
  const int h = std::max(Row_Height(), group.Height);
  group.Height = h;
  // The header's place follows the table alone, never where the user scrolled the screen.
  int x = Left_Margin() + F_ALeft;
  if (group.Header_Draw == LOGIC_TRUE) Check_Row_Room(1, h);
  if (Ver_Lines == LOGIC_TRUE) ++x;
  // With Level_Margin the indent is 8 per level, so level 2 starts 16 further in; otherwise the
  // group's own margin counts.
  x += group.Level_Margin == LOGIC_TRUE ? group.Group_Level * 8 : group.Left_Margin;
  // Only later occurrences start a page. Printed_Before is still false at the first one, which
  // would otherwise leave an empty page in front of it.
  if (group.New_Page == LOGIC_TRUE && group.Printed_Before == LOGIC_TRUE) New_Page();
  if (group.Before_Print_Header) group.Before_Print_Header(group);
  if (group.Header_Printed != LOGIC_TRUE) {
    // The key after the step, read again: a one-field key is the occurrence's dictionary value.
    group.Current_Dict_value.clear();
    // Do_After_Valid_Skip adds to what is there, so without this the key would hold its fields
    // twice and a one-field key would no longer count as one.
    group.After_Skip_Flds.clear_data();
    group.Do_After_Valid_Skip();
    if (group.After_Skip_Flds.count() == 1) group.Current_Dict_value = group.After_Skip_Flds.Get(0)->AsText();
  }
  if (group.Header_Draw == LOGIC_TRUE) {
    // x already contains F_ALeft, so it is taken off again and the header ends at the table's
    // right edge: with Table_Width 600, F_ALeft 10 and x 26 the width is 584, which ends at 610.
    const int width = Table_Width() - (x - F_ALeft);
    if (F_Hor_Lines == LOGIC_FALSE && group.Header_Has_Top_Line == LOGIC_TRUE) Add_Item_Line(x, width, &group);
    std::unique_ptr<O_Element> element = group.Generate_Element(x, Current_Top, width, h);
    // The element dies on return, so the pointer to it must go. Secured_data stays set to hold
    // back everything inside, and Header_Printed is not set, so Print_Group_Footer later prints
    // nothing for this occurrence.
    if (group.Secured_data == LOGIC_TRUE) {
      group.Last_Element = nullptr;
      return;
    }
    Hand_To_Report(std::move(element));
    // The header gets its row count at the group's end, maybe many pages on: its page stays whole
    // until then. Printed straight to the printer, the header is already gone.
    if (Report() == nullptr || !Report()->Pages.Hold(group.Last_Element, Report()->Printed_Page))
      group.Last_Element = nullptr;
    if (Ver_Lines == LOGIC_TRUE) {
      // The table's borders beside the header (none for a secured occurrence, which prints nothing).
      const int x0 = Left_Margin() + F_ALeft;
      auto left = O_Line_Element::Create_Vertical(x0 - 3, h + 1, Current_Top - 1);
      left->Line_Type = T_Line_Type::ltTableLeft;
      left->Parent_Item = &group;
      Hand_To_Report(std::move(left));
      auto right = O_Line_Element::Create_Vertical(x0 + Table_Width(), h + 1, Current_Top - 1);
      right->Line_Type = T_Line_Type::ltTableRight;
      right->Parent_Item = &group;
      Hand_To_Report(std::move(right));
    }
    // Moved on only now, because the header and its borders are all placed from the old
    // Current_Top.
    Current_Top += h;
    if (F_Hor_Lines == LOGIC_TRUE)
      Add_Table_Line();
    else if (group.Header_Has_Under_Line == LOGIC_TRUE)
      Add_Item_Line(x, width, &group);
  } else {
    // An undrawn header generates no element and so is not tested; a flag left from before must
    // not hide the rows.
    group.Secured_data = LOGIC_FALSE;
  }
  group.Header_Printed = LOGIC_TRUE;
  group.Printed_Before = LOGIC_TRUE;
  group.Grp_Row_Count = 0;
  if (group.After_Print_Header) group.After_Print_Header(group);
}

// A footer belongs to a printed header. A group still waiting or secured gets none, and only its
// flag is cleared, so closing a group that was never opened does no harm.
void o_rep_table::Print_Group_Footer(O_Rep_Group& group) {
  if (group.IS_Hidden() == LOGIC_TRUE || group.Header_Printed != LOGIC_TRUE) {
    group.Secured_data = LOGIC_FALSE;
    return;
  }
  group.Header_Printed = LOGIC_FALSE;
  // The columns' group totals are indexed by position in f_groups, which can differ from
  // Group_Level.
  const int level = Group_Index(&group);
  if (Group_Footer_Draw == LOGIC_TRUE && group.Footer_Draw == LOGIC_TRUE) {
    if (group.Before_Print_Footer) group.Before_Print_Footer(group);
    if (F_Hor_Lines != LOGIC_TRUE && group.Footer_Has_Top_Line == LOGIC_TRUE) Print_Row(7, &group);
    Print_Row(6, &group);
    // Must follow the footer row, which shows these totals; the next occurrence then starts from
    // zero.
    for (O_Rep_Column* column : f_columns) column->Init_Group_Total(level);
    if (F_Hor_Lines != LOGIC_TRUE && Line_After_Group == LOGIC_TRUE) Print_Row(7, &group);
  } else if (Line_After_Group == LOGIC_TRUE) {
    Add_Item_Line(F_ALeft, Width, &group);
  }
  if (group.After_Print_group) group.After_Print_group(group);
  const bool count = group.Draw_Grp_Row_Count == LOGIC_TRUE ||
                     (Report() != nullptr && Report()->Host != nullptr && Report()->Host->Print_Grp_Rows() == LOGIC_TRUE);
  // The count goes back into the header already placed on its held page: with 12 rows " - 7 -
  // Cairo" becomes " - 7 - Cairo (12 Line(s))". Last_Element is null when the header is already
  // out of reach, and the count is then left out.
  if (count && group.Last_Element != nullptr) {
    const std::string n = std::to_string(group.Grp_Row_Count);
    group.Last_Element->Arabic_Value.AsText(group.Last_Element->Arabic_Value.AsText() + " (" + n + " صف)");
    group.Last_Element->Latin_Value().AsText(group.Last_Element->Latin_Value().AsText() + " (" + n + " Line(s))");
  }
  group.Grp_Row_Count = 0;
  // Released only after the text has its final form. The pointer is dropped at once, as the page
  // may go from here on.
  if (group.Last_Element != nullptr && Report() != nullptr) Report()->Pages.Release(group.Last_Element);
  group.Last_Element = nullptr;
}

// Closes from the innermost group outwards, so inner footers stand above outer ones. With three
// groups, level 1 closes groups 2 and 1 and leaves group 0 open.
void o_rep_table::Close_Groups_From(int level) {
  for (int i = Group_Count() - 1; i >= level; --i) {
    O_Rep_Group* group = f_groups[static_cast<std::size_t>(i)];
    if (group->IS_Visible() == LOGIC_TRUE) Print_Group_Footer(*group);
    // A secured occurrence that ends clears its flag: the next occurrence is tested on its own.
    group->Secured_data = LOGIC_FALSE;
  }
}

// Walks down the nesting by recursion, and past the last group prints the rows. A group without a
// query only queues its first header here; its later occurrences come from Skip_Row as the key
// changes.
void o_rep_table::Print_Group_Level(int level) {
  if (level >= Group_Count()) {
    Print_Rows();
    return;
  }
  O_Rep_Group* group = f_groups[static_cast<std::size_t>(level)];
  if (group->Query != nullptr) {
    // A master group: every record of its own query is an occurrence, the deeper levels print
    // inside it.
    group->Open_Query();
    while (group->DoScope() == LOGIC_TRUE) {
      if (group->DoFilter() == LOGIC_TRUE) {
        Push_Group(group);
        Print_Group_Level(level + 1);
        Print_Group_Footer(*group);
        group->Secured_data = LOGIC_FALSE;
        // If no row printed inside this record, its header is still waiting. It must go, or it
        // would come out in front of rows that do not belong to it.
        f_pending.erase(std::remove(f_pending.begin(), f_pending.end(), group), f_pending.end());
      }
      group->DoSkip();
    }
    return;
  }
  if (group->IS_Hidden() != LOGIC_TRUE) Push_Group(group);
  Print_Group_Level(level + 1);
  if (group->IS_Hidden() != LOGIC_TRUE) f_pending.erase(std::remove(f_pending.begin(), f_pending.end(), group), f_pending.end());
}

// Clears what an earlier run left in the groups, so the first headers count as first again. The
// closing call at the end is what prints the last footers, since Skip_Row stops before comparing
// once the data is over.
void o_rep_table::Print_Data() {
  f_pending.clear();
  for (O_Rep_Group* group : f_groups) {
    group->Header_Printed = LOGIC_FALSE;
    group->Printed_Before = LOGIC_FALSE;
    group->Secured_data = LOGIC_FALSE;
    group->Grp_Row_Count = 0;
  }
  if (f_groups.empty()) {
    Print_Rows();
    return;
  }
  Print_Group_Level(0);
  Close_Groups_From(0);
}

void o_rep_table::Skip_Row() {
  // The key must be read before the base moves the query. Groups with their own query take no
  // part, as Print_Group_Level steps through their records.
  for (O_Rep_Group* group : f_groups)
    if (group->IS_Visible() == LOGIC_TRUE && group->Query == nullptr) group->Do_Before_Valid_Skip();
  o_rep_table_abs::Skip_Row();
  // After the last record there is no key to compare: the groups close at the end of the data.
  if (Query != nullptr && (!Query->Active() || Query->Eof())) return;
  for (O_Rep_Group* group : f_groups)
    if (group->IS_Visible() == LOGIC_TRUE && group->Query == nullptr) group->Do_After_Valid_Skip();
  // Looks for the outermost changed group and takes all deeper ones along. With region over city,
  // a new region closes the city as well and queues both headers, even if the city's own key is
  // the same.
  for (std::size_t i = 0; i < f_groups.size(); ++i) {
    O_Rep_Group* group = f_groups[i];
    if (group->Query != nullptr || !group->Group_Changed()) continue;
    Close_Groups_From(static_cast<int>(i));
    // Runs between the old footers and the new headers, so a handler sees the table with the old
    // occurrence closed.
    if (On_Change_Group_Event) On_Change_Group_Event(*group);
    for (std::size_t j = i; j < f_groups.size(); ++j)
      if (f_groups[j]->IS_Visible() == LOGIC_TRUE) Push_Group(f_groups[j]);
    // The deeper groups are already closed and queued; going on would handle them a second time.
    break;
  }
}

void o_rep_table::DoAssign_Query_Flds(O_Flds& record) {
  o_rep_table_abs::DoAssign_Query_Flds(record);
  O_Flds added;
  // The handler and the form both add to one separate record first, so the base record is changed
  // in a single pass.
  if (OnAssign_Query_Flds) OnAssign_Query_Flds(*this, added);
  if (O_Rep_Table_Host* host = Table_Host()) host->Assign_Query_Flds(Language(), added);
  // The table's own and the form's criteria replace the base record's values of the same names.
  for (int i = 0; i < added.count(); ++i)
    if (const O_Fld* fld = added.Get(i)) {
      // A field that exists gets the new value in place, so the criteria do not hold one name
      // twice.
      if (O_Fld* own = record.Fld_Is_Exist(fld->Name()))
        own->Value().Assign_Value(&fld->Value());
      else
        record.Add_Fld(fld->Name(), fld->Value());
    }
}

void o_rep_table::Print_Columns_Lines(const std::string& names, O_Rep_Group* group) {
  const int level = Group_Index(group);
  for (const std::string& name : Names_Of(names)) {
    O_Rep_Column* column = Column(name);
    if (column == nullptr) continue;
    std::unique_ptr<O_Element> line = column->Generate_Group_Footer_Line(column->Left, Current_Top, level, column->Width);
    line->ARect = column->Get_Adjusted_Rect(*line, line->ARect);
    Hand_To_Report(std::move(line));
  }
  // All lines of the call share one height, so the position moves once, after the last of them.
  // Names without a column are passed over.
  Current_Top += 2;
}

// Taken out first, then put in front of the first group with a greater level, so it lands behind
// those of equal level: a group moved to level 1 among levels 0, 1 and 2 stands after the existing
// 1. Other groups' levels are not renumbered, and a group not in the table is ignored.
void o_rep_table::Move_Group(O_Rep_Group* group) {
  const auto found = std::find(f_groups.begin(), f_groups.end(), group);
  if (found == f_groups.end()) return;
  f_groups.erase(found);
  const auto higher = std::find_if(f_groups.begin(), f_groups.end(),
                                   [group](const O_Rep_Group* g) { return g->Group_Level > group->Group_Level; });
  f_groups.insert(higher, group);
  Sort_Columns();
}

// Screen drawing spreads the columns over the report's width, and the table ends as far from the
// page's right edge as it starts from its left one: the ratio scales the columns' places with their
// widths, so the table's left offset is counted in (it left the last column at the page's edge).
void o_rep_table::Calculate_Ratio_Of_Columns() {
  // Stays 1 when there is no report or no width to divide by. With ReportWidth 1000, start 20 and
  // table width 460 the ratio is 1000 / 500 = 2: the columns then run from 40 to 960, with 40 free
  // on both sides.
  f_columns_ratio = 1.0;
  const int width = Table_Width();
  const int start = std::max(0, Left_Margin() + F_ALeft + (Ver_Lines == LOGIC_TRUE ? 1 : 0));
  if (width > 0 && Report() != nullptr && Report()->ReportWidth > 0)
    f_columns_ratio = static_cast<double>(Report()->ReportWidth) / (2 * start + width);
}

// Widens the report to the table only while the report is narrower than the screen, though the new
// width itself may pass the screen: table 1500, report 1000 and screen 1200 give 1500. Without a
// session the screen counts as 0 and nothing is widened.
void o_rep_table::adjust_rep_width() {
  O_CustomReport* report = Report();
  if (report == nullptr) return;
  const o_basic_session* session = Get_Basic_Session(session_id());
  const int screen = session != nullptr ? session->screen_width : 0;
  if (Table_Width() > report->ReportWidth && report->ReportWidth < screen) report->ReportWidth = Table_Width();
}

// Gives the whole gap to one column, the last visible one of the first line: a report of 800 and a
// table of 740 make it 60 wider. A table already as wide as the report is left alone.
void o_rep_table::adjust_last_col_width() {
  O_CustomReport* report = Report();
  if (report == nullptr || fill_rep_width != LOGIC_TRUE) return;
  const int gap = report->ReportWidth - Table_Width();
  if (gap <= 0) return;
  for (auto it = f_columns.rbegin(); it != f_columns.rend(); ++it)
    if ((*it)->Line_No == 1 && (*it)->IS_Visible() == LOGIC_TRUE) {
      (*it)->Width += gap;
      // The columns' places depend on the widths, so they are worked out again after the change.
      Calc_Columns_left();
      return;
    }
}

}  // namespace zyl
