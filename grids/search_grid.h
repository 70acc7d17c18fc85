#pragma once

// O_Query_Search_Grid: the grid of every look-up form. It shows one page of a table's records at a
// time (Height_In_Rows rows), in the order of one column, and pages by key: the next page is read
// as the first records after the last shown one in that order ("(order field, S_SERIAL) > (last
// row's)" with a row limit), the previous page as the last records before the first shown one. No
// cursor is held between pages (SQLite and ODBC cursors only go forward), so a page costs one
// short indexed read whatever the table's size.
//
// The user's filters are structured conditions: a column of the grid, an operator from a fixed
// list and a value that is always bound; "starts with" escapes the pattern characters, so a typed
// "%" or "_" matches only itself. Only the grid's own columns are selected. Marked rows are kept by
// their serial key with a copy of their record, so marks survive paging and closing the page.
// Records holding a code the user may not see are skipped.
//
// Site restriction: when the installation does not keep a site on every row (Add_Site_Field "0"),
// the session has a site prefix and the opening control's dictionary uses the system prefix, only
// the records written by users of that site are shown: the user table joins on the row's USER_ID
// and its SITE_ID must equal the prefix (both values bound).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "database/fields.h"
#include "database/sql_text.h"
#include "grids/custom_grid.h"
#include "grids/search_user_cols.h"
#include "platform/ui/component.h"

namespace zyl {

class O_Query;

struct T_Search_Condition {
  std::string col_id;
  std::string op;  // one of Search_Operators()
  std::string value;
};

// "=", "<>", "<", "<=", ">", ">=", "LIKE" (starts with), "CONTAINS".
const std::vector<std::string>& Search_Operators();

class O_Query_Search_Grid : public O_Custom_Grid {
 public:
  explicit O_Query_Search_Grid(platform::Component* owner);
  ~O_Query_Search_Grid() override;
  void Set_Ctrl_Type() override { F_Control_Type = T_Control_Type::IS_SEARCH_GRID; }

  // ---- what the search form sets
  // Adds a user filter; false (nothing added) for a column the grid does not have or an unknown operator.
  bool Add_Filter(std::string_view col_id, std::string_view op, std::string_view value);
  void Clear_Filters() { f_filters.clear(); }
  // The opener's condition lines (the dictionary's filter, detailed or not-held codes, the control's
  // own SQL): program-written text whose values are double-quoted literals, which the query layer
  // binds. They hold together as one condition.
  T_Strings SQL_Where;
  // Extra condition lines the program writes (the search form's text filter); a value the user typed
  // is never in them, only a value slot standing for one of SQL_Where_Extra_Bound.
  T_Strings SQL_Where_Extra;
  T_Bound_Values SQL_Where_Extra_Bound;
  // The values of the statement's ":NAME" parameters (the opener's filter record); the handler, when
  // set, gives them instead, from a copy of these. Without either, the parameters take the values
  // of the opener's form's controls (by control id, in the grid's language), read at Load_Data.
  O_Flds Control_Filter_Flds;
  std::function<void(O_Query& query, O_Flds& values)> OnAssign_Query_Flds;
  // The opener's say over each record read: a record it refuses is not shown.
  std::function<void(O_Flds& record, T_Logic& accept)> F_Control_Filter_Event;
  // The opener may add to the statement's lines before it runs.
  std::function<void(T_Strings& sql)> F_Control_Sql_Event;
  // A designed statement ("Select ...", "From &TABLE A", "Where ...", "GROUP BY ..."), used as it is
  // when Build_SQL is "0": it is read as a table of its own, so that it pages by key like a table;
  // its result must hold S_SERIAL and the sort field. The opener's conditions and the site
  // restriction go into every part of it. With Build_SQL "1" its lines are the select list over the
  // grid's table ("Select A.ACC_ID,A.ANAME"); the serial key (and the sort field when missing) is
  // added to them.
  T_Strings SQL_Main;
  T_Logic Build_SQL = '1';
  // The statement came from a file outside the program (a saved search): the engine must find it
  // read-only before it runs (where it cannot tell, the reader's own check of the text stands).
  bool SQL_From_File = false;
  // The values of the designed statement's named parameters (":NAME"), bound when it runs.
  std::vector<std::pair<std::string, platform::Value>> SQL_Params;
  // Logical names of further tables the opener's conditions use, read as B, C ... beside the grid's
  // table (A).
  T_Strings SQL_Join;
  bool Given_SQL() const { return Build_SQL != '1' && !SQL_Main.empty(); }
  // The alias the statement gives the user table; its name when it has none; empty when it does
  // not name it.
  static std::string User_Table_Alias(const T_Strings& sql);
  // Lines added after the statement's tables when it is built from the columns: further tables or
  // joins ("Left Join &TABLE X On X.CODE = A.CODE"), which user columns may read through their
  // alias. Program-written text: a value in it is a double-quoted literal the query layer binds, or a
  // value slot of SQL_Where_Extra_Bound.
  T_Strings SQL_Main_Extra;
  // Object conditions ("##DICT%%" with "^^TABLE@@" and "$$condition", or plain condition lines),
  // expanded into the statement (into the designed statement itself when there is one) as one
  // bracketed group: the dictionary's filter, its table joined when the statement lacks it.
  T_Strings Extra_Obj_SQL;
  // The sort field (a field of the grid's columns, "X.FIELD" for a column read from the table of
  // alias X); empty: the first column that has a field.
  std::string SQL_Order;
  T_Logic Ascending = '1';
  T_Logic Freez_Choice = '0';
  // The control that opened the search; null for none (then no site restriction applies). At
  // Load_Data the row-key column takes its dictionary, when it has one.
  void Calling_Control(O_CustomControl* control) { f_calling = control; }
  O_CustomControl* Calling_Control() const { return f_calling.get(); }
  // Whether the opener's dictionary uses the system prefix: "0" without an opener or when it
  // disables the prefix; its dictionary's flag; without one, the flag of the dictionary that owns the
  // grid's table ("1" when there is none).
  T_Logic Prefix_Flag() const;
  // The site the records are limited to; empty when no restriction applies.
  std::string Restricted_Site() const;

  // ---- user columns
  // The columns users defined for the search grid of the form holding the grid (in the company of
  // the grid's table).
  O_Search_User_Col_List User_Col_List;
  // Loads the list and makes a grid column of each user column the grid has neither by name nor
  // by field: its kind from the data type, captions, fields, alias as table letter, width,
  // decimals; a number column is summed in the footer. The grid and its form grow by the widths.
  // A column whose names are not plain SQL names, or whose alias names no table of the statement
  // (A, the SQL_Join letters, an alias of SQL_Main_Extra; the designed statement's own), is left out.
  void Add_User_Columns();

  // ---- paging
  // Adds the user columns, takes the opener's parameter values and reads the first page; "0" when
  // nothing matches (the grid is then one blank row).
  T_Logic Load_Data();
  // The number of shown rows that hold a record.
  int Last_Visible_Record() const { return static_cast<int>(f_page.size()); }
  T_Logic Move_Down() override;
  T_Logic Move_Up() override;
  T_Logic Move_PgDn() override;
  T_Logic Move_PgUp() override;
  T_Logic Move_Top() override;
  T_Logic Move_Bottom() override;
  T_Logic Go_To_Location(int col, int row) override;
  // Tab and Shift+Tab step through the shown columns of the row; Ctrl+Home and Ctrl+End go to the
  // first and the last one. The page stays.
  T_Logic Move_Next() override;
  T_Logic Move_Prev() override;
  void Move_Home() override;
  void Move_End() override;
  T_Logic Do_Key_Action(T_Key_Action action, bool skip_validation) override;
  void mouse_down(platform::MouseButton button, platform::ShiftState shift, int x, int y) override;
  // Sorts by the column: again on the sort column while ascending turns it descending. A click on
  // a column's header chooses it.
  void Choose_Column(O_Column& column);
  O_Column* Search_Col() const { return f_search_col; }
  // The page starts at the first record whose field of the column (its Latin field in the second
  // language) starts with the text; "0" (the page as it was) when no record does.
  T_Logic Move2Search_Flds(O_Column& column, std::string_view text);
  // Shows n rows a page (the search form was resized): growing reads the records after the last
  // shown one, shrinking drops rows from the bottom. Before the first read only the height changes.
  void Extend_Grid_From_Bottom(int n);
  // The rows a search form of that client height has room for below the grid's top and headers.
  int Rows_For_Form_Height(int client_height) const;
  // The sort field as it goes into ORDER BY ("A.FIELD" or "A.FIELD DESC").
  std::string Order_Text() const;

  // ---- marks
  void Mark_Row(int row) override;
  // The position of the row's record in the marked list; -1 when not marked.
  int Is_Row_Marked(int row) const override;
  void Mark_Current_Row();
  // Forgets every mark.
  void Clear_Marks();
  // The marked records in marking order (copies of their fields).
  const std::vector<std::unique_ptr<O_Flds>>& Selected_List() const { return f_marked; }
  // The record shown in a row; null for a blank row.
  const O_Flds* Row_Record(int row) const;
  // The last statement read (for tests and the trace): its lines and its bound values' count.
  const T_Strings& Last_SQL() const { return f_last_sql; }
  std::size_t Last_Bound_Count() const { return f_last_bound; }
  // The last read's error code (0 when it succeeded).
  T_Result Last_Result() const { return f_last_result; }

 private:
  using Records = std::vector<std::unique_ptr<O_Flds>>;
  // The shown column after (step 1) or before (step -1) the column; -1 when none.
  int Shown_Col_From(int col, int step) const;
  void Go_To_Col(int col);
  // Which records one statement of a read reaches: all of them (no key), those after the key
  // record, or the whole segment of NULL (or non-NULL) sort values; None ends the read.
  enum class T_Segment { All, After_Key, Nulls, Values, None };
  // Up to n records after (forward) or before (backward) the key record, nearest first; the key
  // record itself too when inclusive. Skips records the user may not see.
  Records Fetch(bool forward, const O_Flds* key, int n, bool inclusive, const std::string& extra_condition = {},
                const O_Value* extra_value = nullptr);
  // The sort: its expression in the statement ("A.FIELD", "B.FIELD", "Q.FIELD") and the name its
  // value has in a read record ("FIELD", "B_FIELD").
  struct T_Order {
    std::string expr, key;
  };
  T_Order Order_Field() const;
  // A column's field in the statement, and the name of its value in a read record; empty for a
  // column without a field.
  std::string Column_Expr(const O_Column& c, bool latin = false) const;
  std::string Column_Key(const O_Column& c, bool latin = false) const;
  // The column's table letter: "A" for the grid's own table.
  static std::string Column_Letter(const O_Column& c);
  // The aliases the built statement names: A, the SQL_Join letters and SQL_Main_Extra's.
  std::vector<std::string> Statement_Aliases() const;
  // The parameter values of the opener's form's controls; null without such a form.
  std::unique_ptr<O_Flds> Opener_Form_Values() const;
  void Show_Page();
  int Page_Size() const { return std::max(1, Height_In_Rows()); }

  std::vector<T_Search_Condition> f_filters;
  std::unique_ptr<O_Flds> f_opener_values;
  platform::ComponentRef<O_CustomControl> f_calling;
  O_Column* f_search_col = nullptr;  // the column last chosen for the sort
  Records f_page;
  Records f_marked;
  T_Strings f_last_sql;
  std::size_t f_last_bound = 0;
  T_Result f_last_result = 0;
};

}  // namespace zyl
