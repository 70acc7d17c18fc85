#pragma once

// Report tables: the band of a report that prints the rows of a query as columns. `o_rep_table_abs`
// reads its query record by record and prints, per record, one row of elements (one per column),
// under a header row of column titles, with page-footer rows (page totals) and a report-footer row
// (report totals). `o_rep_table`, the table report forms place, adds groups (`O_Rep_Group`), page
// breaks within the report's table band and group footers.
//
// Row invariants:
//  1. A row is all or nothing: its elements are collected first and handed to the report only when
//     it is kept; a row dropped by a handler or left out as secured leaves no element, and its
//     `Row_No` / `Data_order_Row_No` counts are taken back, so the row numbers have no gap.
//  2. `Row_No` and `Data_order_Row_No` start at 0 on every print.
//  3. The table owns the current top while it prints (`Current_Top`); the report's current top is
//     set from it whenever the report starts a page, and the table answers the top after it.
//
// Groups: a secured occurrence (its key is secured from the user) prints no header, rows or footer;
// every later occurrence is tested again from its own key, so a secured one never hides the next.
//
// The columns and groups are the table's items (the table owns them). User-interface thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reporting/model/report_bands.h"
#include "reporting/tables/rep_column.h"
#include "reporting/tables/user_columns.h"

namespace zyl {

class O_Ini_Section;
class O_Rep_Group;
class O_Rep_Row_Info;
namespace platform {
class Canvas;
}

// A dictionary field the user chose on the criteria form as an extra column of the report.
struct T_Rep_Dict_Field {
  std::string Alias;                        // the table alias of the report's statement, or empty
  std::string AFld_Name, LFld_Name;         // the dictionary's field per language
  std::string Col_Afld_Name, Col_Lfld_Name; // the names of the columns in the select list
  T_Logic Grouping = LOGIC_FALSE;           // "1": the statement groups, the field is read as MAX(...)
  T_Data_Type Data_Type = T_Data_Type::IS_TEXT;
  std::string Arabic_Caption, Latin_Caption;
  double Width = 0;
  std::string Dict_Id;  // the field's master dictionary
};

// What a report form gives its tables beyond the report's host: the extra-object filter, the
// criteria the form adds to a table's parameters and the dictionary fields chosen as columns. The
// table finds it behind the report's host; without one it gets nothing of these.
class O_Rep_Table_Host {
 public:
  virtual ~O_Rep_Table_Host() = default;
  // The extra-object filter lines and whether they pass to the tables.
  virtual const T_Strings* Extra_Obj_SQL() const { return nullptr; }
  virtual T_Logic Pass_Obj_SQL() const { return LOGIC_TRUE; }
  // Adds the form's criteria values for the fields the record does not have yet.
  virtual void Assign_Query_Flds(T_Language language, O_Flds& record) const {
    (void)language;
    (void)record;
  }
  // The dictionary fields chosen on the criteria form, in order; none by default.
  virtual std::vector<T_Rep_Dict_Field> Selected_Dict_Fields() const { return {}; }
  // A column made at run time (a chosen field, a user column) takes the form's configuration of it.
  virtual void Record_Column(O_Rep_Column& column) { (void)column; }
};

class o_rep_table_abs : public O_Rep_Table_Band, public Element_Table_Hooks {
 public:
  o_rep_table_abs();
  ~o_rep_table_abs() override;

  T_Language_Mode Language_Mode = T_Language_Mode::BILENGUAL;
  t_font Font, Header_Font;
  T_Logic Ver_Lines = LOGIC_FALSE, F_Hor_Lines = LOGIC_FALSE;
  int Col_Separator_Value = 5;
  int Left_Margin_Value = 5;
  T_Logic Header_Draw = LOGIC_TRUE, Header_Has_Top_Line = LOGIC_TRUE, Header_Has_Under_Line = LOGIC_TRUE;
  T_Logic disable_prefix = LOGIC_FALSE;
  T_Logic Footer_Draw = LOGIC_FALSE, Group_Footer_Draw = LOGIC_FALSE, Rep_Footer_Draw = LOGIC_TRUE;
  int Header_Height_Value = 15, Row_Height_Value = 15;
  T_Logic F_Draw_Rows_Count = LOGIC_FALSE;
  int max_rows = 0;
  T_Logic row_add2total = LOGIC_TRUE;
  T_Logic Footer_At_EndOfPage = LOGIC_FALSE;
  // "1": the report form's extra WHERE and filter lines are not handed to the query.
  T_Logic ignore_extra_where = LOGIC_FALSE;
  // "1": a column hidden while a row is printed makes no element for it (no value, total or data
  // event): for a table whose hidden columns only wait for the criteria to show them, and whose
  // every show or hide is followed by a new generation. A hidden column of a dictionary still
  // makes its element (a secured code drops the row), and a table with users' own columns makes
  // them all (their expressions read the row's column values).
  T_Logic Hidden_Columns_Idle = LOGIC_FALSE;

  // Events of the report form.
  std::function<void(O_Query* query)> AfterOpenQuery;
  std::function<void(O_Query* query, T_Logic& flag)> OnPrintTable, OnScope, OnFilter;
  std::function<void(T_Logic& flag)> OnPrintHeader, OnPrintFooter, Before_Print_Row, after_prepare_Row;
  std::function<void(int kind)> After_Print_Row;
  std::function<void()> After_Print_Header, Before_Print_Footer, After_Print_Table_Data, Before_Print_Rep_Footer,
      After_Print_Rep_Footer;
  // Rows a report form inserts before or after each data row (a user-data row of two records).
  std::function<void(bool& print, O_Flds& arabic, O_Flds& latin)> User_Before_Print_Event, User_After_Print_Event;
  // Supplies the query's parameter record in place of the report form's criteria.
  std::function<void(O_Flds& record)> On_open_Query_Flds;

  // Public row state.
  int Row_No = 0, Data_order_Row_No = 0;
  // A row a handler sets before a row: its Height (when above 0) is the row's height and the row's
  // elements are tied to it; the page takes it over with them. Cleared after each row.
  std::unique_ptr<O_Rep_Row_Info> Current_Row_Info;
  // The row being printed: one field per column (its component name) with the column's Arabic value.
  O_Flds Row_Data_AsFlds;
  // The line settings as first printed (a configuration overrides the lines only where these are "0").
  T_Logic Org_Hor_Lines = LOGIC_FALSE, Org_Ver_Lines = LOGIC_FALSE;
  T_Logic Is_Row_Printed = LOGIC_TRUE;
  O_Rep_Column* Current_Column = nullptr;
  int Current_Printed_Row_Type = 0;
  int Current_Top = 0;

  template <typename T>
  T* Add_Column(std::string_view name) {
    T* column = Add_Item<T>(name);
    Sort_Columns();
    return column;
  }
  int Column_Count() const { return static_cast<int>(f_columns.size()); }
  O_Rep_Column* Get_Column(int i) const { return f_columns.at(static_cast<std::size_t>(i)); }
  // By id, case-blind; null when none.
  O_Rep_Column* Column(std::string_view id) const;
  O_Rep_Column* Create_Row_Order_Col();
  void Set_Column(int i, O_Rep_Column* column) { f_columns.at(static_cast<std::size_t>(i)) = column; }
  // Frees a column of the table.
  void remove_Column(O_Rep_Column* column);
  void remove_Column_by_index(int i) { remove_Column(Get_Column(i)); }
  // A new record of the query's current row; null without one.
  std::unique_ptr<O_Flds> Current_Query_Flds() const;
  // Adds the query's current row, the row record and the current page's items to a record.
  void fill_query_flds(O_Flds& record) const;
  // A horizontal line owned by an item at the current top, unless the room check started a page.
  void Add_Item_Line(int x, int length, O_Rep_Custom_Item* item);
  // A calculated column's names: the query's current row and the columns made so far in the row.
  void Fill_Exp_Record(O_Flds& record) const override;
  // Columns made at run time: the existing column of the id, else a new one of the control's kind
  // (width 70, tag 999, the mark the layout loader binds to the report form's value events).
  O_Rep_Column* Create_Column(std::string_view name, T_Control_Type type);
  O_Rep_Column* Create_Data_Column(std::string_view name, std::string_view arabic_caption, int order,
                                   T_Control_Type type, std::string_view field, std::string_view latin_caption);
  // "نعم"/"لا" in the first system language, "YES"/"NO" in the other, for a logic value.
  void Logic_Text(O_Value& value) const;
  // The column's current value in the language; null when no column has the id.
  const O_Value* Get_Col_Value(T_Language language, std::string_view id) const;
  // 1-based among the visible columns, by component name (case-blind); -1 when none.
  int Get_Column_Visual_Order(std::string_view name) const;
  // 1-based position of the visible column an element stands in (within 5 pixels or its span); -1.
  int Get_Equivalent_Visual_Column_Order(const O_Element& element) const;
  // Prints a user-data row from an Arabic and a Latin record (fields named by column id).
  void Print_Columns_Data(O_Flds& arabic, O_Flds& latin);
  void Print_Empty_Row() { Current_Top += Row_Height(); }
  void Init_Columns();
  void Init_Report_Totals();
  void Init_Groups_Totals();
  // Columns of the dictionary fields chosen on the criteria form (tag 12345), and their removal.
  virtual void Create_Columns_From_Dict_Fields();
  void Clear_Columns_From_Dict_Fields();
  // The users' own columns of the table (tag 12347), made at the first print on a report form.
  void Create_User_Columns();
  // A layout section of a column that names its value kind ("REP_USER_Type") describes a user
  // column of that column's id.
  void add_user_rep_col_from_ini(const O_Ini_Section& section, std::string_view column_id);
  O_User_Obj_Data_List User_Col_List;
  // Report handlers colour a row, or one column's cell of it, on the report's current page.
  virtual void Set_Row_Color(int row, T_Color color);
  virtual void Set_Cell_Color(const O_Rep_Column* column, int row, T_Color color);
  // Vertical lines drawn on a page for a table that prints none of its own (statement reports).
  void Paint_Table_Ver_Lines(platform::Canvas& canvas, T_Color color) const;
  // The data bottom as far as the rows came (for the lines above).
  int Printed_Bottom() const { return f_printed_bottom; }

  // O_Rep_Table_Band
  int Print_Table(int top) override;
  void set_selected_columns(const T_Strings& column_ids) override;
  void Sort_Columns() override;

  // Element_Band_Hooks / Element_Table_Hooks
  const Element_Table_Hooks* Band_Table() const override { return this; }
  T_Language Language() const override;
  double Get_Columns_Ratio() const override { return f_columns_ratio; }
  virtual void Calculate_Ratio_Of_Columns() { f_columns_ratio = 1.0; }
  virtual void adjust_rep_width() {}
  int Table_Width() const override;
  int Left_Margin() const override { return Left_Margin_Value; }
  int Report_Left_Margin() const override;
  int Design_Left() const override { return F_ALeft; }
  int Row_Height() const override { return Row_Height_Value; }
  int Header_Height() const override { return Header_Height_Value; }
  int Footer_Height() const override { return Row_Height_Value; }
  bool Is_Placed_Table() const override { return false; }
  T_Logic Hor_Lines() const override { return F_Hor_Lines; }
  int Max_Lines() const override { return f_max_lines; }
  int Col_Separator() const { return F_Hor_Lines == LOGIC_TRUE ? 2 : Col_Separator_Value; }

  virtual T_Logic Draw_Rows_Count() const { return F_Draw_Rows_Count; }
  virtual int Table_Top() const { return F_ATop; }
  virtual int Table_Bottom() const { return F_ATop + Height - 1; }
  int Data_Bottom() const;
  virtual void New_Page() {}
  virtual T_Logic Check_Cancel_Rep() const { return LOGIC_TRUE; }
  void Calc_Columns_left();
  void Print_Header();
  // The labels that stand above columns (the table's label items that are not hidden).
  std::vector<O_Rep_Label_Item*> Header_Labels() const;
  void Print_Header_Labels();
  void Print_Footer();
  void Print_Rep_Footer();
  void Add_Table_Line();
  virtual T_Logic Print_Row(int kind, O_Rep_Group* group = nullptr);

 protected:
  virtual T_Logic Print_Rows();
  virtual T_Logic Table_Needs_New_Page() const { return LOGIC_FALSE; }
  virtual void Skip_Row();
  T_Logic In_Scope();
  T_Logic Row_Passes_Filter();
  T_Logic Can_Print_Table();
  T_Logic Can_Print_Header();
  T_Logic Can_Print_Footer();
  void Print_User_Rows_Before() { Print_User_Rows(User_Before_Print_Event); }
  void Print_User_Rows_After() { Print_User_Rows(User_After_Print_Event); }
  void Print_User_Rows(const std::function<void(bool&, O_Flds&, O_Flds&)>& event);
  void Fill_Page_With_Empty_Rows();
  virtual T_Logic Check_Row_Room(int kind, int h) {
    (void)kind;
    (void)h;
    return LOGIC_FALSE;
  }
  // "1" when a visible group of the table is flagged as secured.
  virtual bool Group_Secured() const { return false; }
  virtual void Before_Data_Row() {}
  virtual void Add_Data_Order_Rows() { ++Data_order_Row_No; }
  virtual int Group_Index(const O_Rep_Group* group) const {
    (void)group;
    return -1;
  }
  virtual void Print_Data();
  virtual void After_Columns_Placed() {}
  // Once, at the first print, after the run-time columns are made.
  virtual void After_First_Print_Setup() {}
  bool Row_Outside_Site_Prefix();
  bool Column_Secures_Row(const O_Rep_Column& column, const O_Element& element) const;
  void Hand_To_Report(std::unique_ptr<O_Element> element);
  void Open_Query();
  // The query's parameter record (`On_open_Query_Flds`, else the report form's criteria).
  virtual void DoAssign_Query_Flds(O_Flds& record);
  // The select lines of the chosen dictionary fields; empty when there are none or one is refused.
  T_Strings Dict_Field_Select_Lines() const;
  // The fields a "QUERY_FLD" user column asks the statement for (its `Fld_Names`, checked as plain
  // names); joined to the select list at every opening, as the chosen fields are.
  void Add_User_Col_Fields_To_SQL(const O_User_Obj_Data& data);
  T_Strings f_user_select_lines;
  O_Rep_Table_Host* Table_Host() const;

  std::vector<O_Rep_Column*> f_columns;  // not owned: the band's items
  double f_columns_ratio = 1.0;
  bool f_started = false;  // the first print made the chosen-field columns
  int f_printed_bottom = 0;
  O_Flds* f_user_arabic = nullptr;  // the user-data row being printed
  O_Flds* f_user_latin = nullptr;
  int f_max_lines = 1;
  bool f_prefix_logged = false;
};

class O_Rep_Group : public O_Rep_Item {
 public:
  O_Rep_Group();
  int Group_Level = -1;
  int Left_Margin = 2;
  T_Logic Level_Margin = LOGIC_FALSE;
  T_Logic Header_Draw = LOGIC_TRUE, Footer_Draw = LOGIC_FALSE;
  T_Logic Draw_Grp_Row_Count = LOGIC_FALSE;
  T_Logic Footer_Has_Top_Line = LOGIC_TRUE;
  T_Logic Header_Printed = LOGIC_FALSE, Printed_Before = LOGIC_FALSE;
  T_Logic Secured_data = LOGIC_FALSE;
  int Grp_Row_Count = 0;
  // Key fields, separated by ";".
  std::string skip_fld_names;
  // "1": every occurrence after the first starts on a new page.
  T_Logic New_Page = LOGIC_FALSE;
  O_Element* Last_Element = nullptr;  // on the page, not owned
  // The key values before and after the last step of the table's records.
  O_Flds Before_Skip_Flds, After_Skip_Flds;
  std::function<void(O_Rep_Group& group)> Before_Print_Header, After_Print_Header, After_Print_group,
      Before_Print_Footer;
  // Further field names of the header text per language (each may list names separated by ";").
  std::string Fld_Name_Arab2, Fld_Name_Latin2, Fld_Name_Arab3, Fld_Name_Latin3;
  // The table whose record completes header fields the rows lack (keyed by the first name).
  const O_Table_Info* Master_Table_Info = nullptr;
  // A master group reads its own query: every record is an occurrence.
  O_Query* Query = nullptr;  // not owned
  std::function<void(O_Query* query, T_Logic& flag)> OnScope, OnFilter;
  std::function<void(O_Query* query)> OnSkip;
  std::function<void(O_Rep_Group& group, O_Flds& record)> OnAssign_Query_Flds;
  // Fill the key record: before and after a step (the first bound one of these is used).
  std::function<void(O_Rep_Group& group, O_Flds& record)> Group_change_Event;
  std::function<void(O_Query* query, O_Flds& record)> Before_Skip_Event, Group_Print_Event;

  T_Logic Header_Has_Top_Line = LOGIC_FALSE, Header_Has_Under_Line = LOGIC_FALSE;
  T_Logic Print_Empty_Data = LOGIC_FALSE;  // kept for report forms; the table does not read it
  void Init_Grp_Row_Count() { Grp_Row_Count = 0; }
  void Set_Grp_Row_Count(int n) { Grp_Row_Count += n; }
  // Moves the group in its table's list in front of the first group of a higher level.
  void Change_Group_Level(int level);
  void Set_Group_Level(int level);
  void Do_Before_Valid_Skip();
  void Do_After_Valid_Skip();
  T_Logic DoScope();
  T_Logic DoFilter();
  void DoSkip();
  void Open_Query();

  void SetParent(O_BLOCK* band) override;
  T_Element_Item_Kind Element_Item_Kind() const override { return T_Element_Item_Kind::ikGroup; }
  const Element_Table_Hooks* Item_Table() const override;
  // "1" when the key after the step differs from the one before; a one-field key becomes the
  // group's current dictionary value.
  bool Group_Changed();
  // The key fields of the table's current row (none for a hidden group or without a row).
  void Read_Key(O_Flds& record) const;
  void Fill_Value(const O_Value* given, T_Language language, O_Value& value) override;
  // The header element; decides `Secured_data` for the occurrence.
  std::unique_ptr<O_Element> Generate_Element(int left, int top, int width, int height) override;
};

class o_rep_table : public o_rep_table_abs {
 public:
  o_rep_table();
  T_Logic Line_After_Group = LOGIC_TRUE;
  T_Logic Continues = LOGIC_FALSE;
  // "1": a table that does not start at the top of the report's table band starts a new page.
  T_Logic In_New_Page = LOGIC_FALSE;
  // "1": pending group headers print before a record even when its row is then dropped.
  T_Logic Print_Empty_Groups = LOGIC_FALSE;
  // "1": the last visible first-line column widens so the table fills the report's width.
  T_Logic fill_rep_width = LOGIC_FALSE;
  std::function<void(O_Rep_Group& group)> On_Change_Group_Event;
  // Adds query parameters before the report form's criteria fill the rest.
  std::function<void(o_rep_table& table, O_Flds& record)> OnAssign_Query_Flds;

  // The users' texts of the groups' headers, read at the first print on a report form.
  void Load_User_Groups_Data();
  // " - " + caption + " : " + value for each text of the group (the first language's caption in the
  // first system language, else the Latin one; without a caption " - " + value).
  std::string Get_User_Grp_Data(std::string_view group_name, T_Language language) const;
  O_User_Obj_Data_List User_Grp_List;

  O_Rep_Group* Add_Group(std::string_view name);
  int Group_Count() const { return static_cast<int>(f_groups.size()); }
  O_Rep_Group* Get_Group(int i) const { return i >= 0 && i < Group_Count() ? f_groups[static_cast<std::size_t>(i)] : nullptr; }
  O_Rep_Group* Get_Group_By_Id(std::string_view id) const;
  int Get_Group_Order_By_Id(std::string_view id) const;
  int Get_Group_Order(const O_Rep_Group* group) const { return Group_Index(group); }
  void Sort_Groups();
  // Moves a group in front of the first group of a higher level (at the end when none).
  void Move_Group(O_Rep_Group* group);
  // Plain group-footer lines under the named columns (";"-separated) at the current top.
  void Print_Columns_Lines(const std::string& names, O_Rep_Group* group);
  // Adds the report's items of the current page.
  void Fill_Exp_Record(O_Flds& record) const override;
  T_Logic has_active_group() const override;
  void Calculate_Ratio_Of_Columns() override;
  void adjust_rep_width() override;
  void adjust_last_col_width();
  void Sort_Columns() override;
  bool Is_Placed_Table() const override { return true; }
  T_Logic Draw_Rows_Count() const override;
  int Table_Top() const override;
  int Table_Bottom() const override;
  void New_Page() override;
  T_Logic Check_Cancel_Rep() const override;
  T_Logic Print_Row(int kind, O_Rep_Group* group = nullptr) override;

 protected:
  T_Logic Check_Row_Room(int kind, int h) override;
  T_Logic Table_Needs_New_Page() const override;
  T_Logic Print_Rows() override;
  bool Group_Secured() const override;
  void Before_Data_Row() override;
  void Add_Data_Order_Rows() override;
  int Group_Index(const O_Rep_Group* group) const override;
  void Print_Data() override;
  void Skip_Row() override;
  void DoAssign_Query_Flds(O_Flds& record) override;
  void After_Columns_Placed() override { adjust_last_col_width(); }
  void After_First_Print_Setup() override { Load_User_Groups_Data(); }

 private:
  void Push_Group(O_Rep_Group* group);
  void Print_Pending_Group_Headers();
  void Print_Group_Header(O_Rep_Group& group);
  void Print_Group_Footer(O_Rep_Group& group);
  void Close_Groups_From(int level);
  void Print_Group_Level(int level);

  std::vector<O_Rep_Group*> f_groups;  // by level; not owned: the band's items
  std::vector<O_Rep_Group*> f_pending;
  bool f_printing_new_page = false;
};

}  // namespace zyl
