#include "grids/search_grid.h"

#include <algorithm>
#include <cctype>

#include "controls/control_lists.h"
#include "controls/custom_control.h"
#include "controls/form_services.h"
#include "database/query.h"
#include "database/query_prepare.h"
#include "database/row_info.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "foundation/basic_session.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "platform/ui/form.h"

namespace zyl {

const std::vector<std::string>& Search_Operators() {
  static const std::vector<std::string> ops = {"=", "<>", "<", "<=", ">", ">=", "LIKE", "CONTAINS"};
  return ops;
}

namespace {

// The pattern characters of LIKE (and the escape character itself) stand for themselves.
constexpr char kEscape = '!';
constexpr std::string_view kUserTable = "S_USER_TBL";
// The name under which a read record says whether its sort value was NULL ("1") or not ("0").
constexpr const char* kOrderNull = "ZYL_ORDER_NULL";
// The name under which a read record keeps its sort text exactly as stored: a record's fields are
// read trimmed, and the next page must start after the stored value, leading blanks included.
constexpr const char* kOrderStored = "ZYL_ORDER_STORED";
std::string escape_like(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '%' || c == '_' || c == kEscape) out += kEscape;
    out += c;
  }
  return out;
}

std::unique_ptr<O_Flds> copy_of(const O_Flds& record) {
  auto out = std::make_unique<O_Flds>();
  out->Assign(record);
  return out;
}

}  // namespace

O_Query_Search_Grid::O_Query_Search_Grid(platform::Component* owner) : O_Custom_Grid(owner) {
  Set_Ctrl_Type();
  ID("QUERY_SEARCH_GRID");
  f_hit_top = '1';
  f_hit_bottom = '1';
  Ctrl_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED);
}

O_Query_Search_Grid::~O_Query_Search_Grid() = default;

bool O_Query_Search_Grid::Add_Filter(std::string_view col_id, std::string_view op, std::string_view value) {
  O_Column* c = get_column_by_id(col_id);
  const std::string upper = Upper_Text(Trim_Text(op));
  const auto& ops = Search_Operators();
  if (c == nullptr || Column_Expr(*c).empty() || std::find(ops.begin(), ops.end(), upper) == ops.end()) return false;
  f_filters.push_back({c->ID(), upper, std::string(value)});
  return true;
}

T_Logic O_Query_Search_Grid::Prefix_Flag() const {
  const O_CustomControl* c = f_calling.get();
  if (c == nullptr || c->F_Disable_Prefix == LOGIC_TRUE) return LOGIC_FALSE;
  if (const O_Dict* dict = c->Dictionary()) return dict->Use_System_Prefix;
  const O_Table_Info* table = const_cast<O_Query_Search_Grid*>(this)->Table_Info();
  if (table == nullptr || Trim_Text(table->Dict_Id()).empty()) return LOGIC_TRUE;
  const O_Dict* dict = get_session_dict(session_id(), table->Dict_Id());
  return dict != nullptr ? dict->Use_System_Prefix : LOGIC_TRUE;
}

std::string O_Query_Search_Grid::Restricted_Site() const {
  const std::string session = session_id();
  if (get_session_params(session).Add_Site_Field() != LOGIC_FALSE) return {};
  const std::string site = Trim_Text(get_session_site_prefix(session));
  if (site.empty() || Prefix_Flag() != LOGIC_TRUE) return {};
  return site;
}

std::string O_Query_Search_Grid::Column_Letter(const O_Column& c) {
  const std::string letter = Upper_Text(Trim_Text(c.F_Table_Letter));
  return letter.empty() ? std::string("A") : letter;
}

std::string O_Query_Search_Grid::Column_Expr(const O_Column& c, bool latin) const {
  const std::string field = Upper_Text(Trim_Text(latin ? c.Fld_Name_Latin() : c.Fld_Name()));
  // Only names reach the statement: a field or letter that is not a plain name is never read.
  if (!Is_Plain_Sql_Name(field)) return {};
  if (Given_SQL()) return "Q." + field;
  const std::string letter = Column_Letter(c);
  return Is_Plain_Sql_Name(letter) ? letter + "." + field : std::string();
}

std::string O_Query_Search_Grid::Column_Key(const O_Column& c, bool latin) const {
  const std::string expr = Column_Expr(c, latin);
  if (expr.empty()) return {};
  const std::size_t dot = expr.find('.');
  const std::string letter = expr.substr(0, dot), field = expr.substr(dot + 1);
  // A field of another table is read under its letter, as the columns look it up.
  return letter == "A" || letter == "Q" ? field : letter + "_" + field;
}

O_Query_Search_Grid::T_Order O_Query_Search_Grid::Order_Field() const {
  std::string letter = "A", field;
  const std::string raw = Upper_Text(Trim_Text(SQL_Order));
  if (const std::size_t dot = raw.rfind('.'); dot != std::string::npos) {
    letter = Trim_Text(raw.substr(0, dot));
    field = Trim_Text(raw.substr(dot + 1));
  } else {
    field = raw;
  }
  // A sort text that is not a plain (letter and) name is not used: the default order serves.
  if (!Is_Plain_Sql_Name(letter) || !Is_Plain_Sql_Name(field)) field.clear();
  if (field.empty()) {
    // The first column that has a field (the counter column has none).
    letter = "A";
    field = "S_SERIAL";
    for (O_Column* c : const_cast<O_Query_Search_Grid*>(this)->Cols().Items()) {
      const std::string expr = Column_Expr(*c);
      if (expr.empty()) continue;
      const std::size_t dot = expr.find('.');
      letter = expr.substr(0, dot);
      field = expr.substr(dot + 1);
      break;
    }
  }
  // A designed statement is read as a table of its own: its columns carry no table letter.
  if (Given_SQL()) return {"Q." + field, field};
  return {letter + "." + field, letter == "A" ? field : letter + "_" + field};
}

std::vector<std::string> O_Query_Search_Grid::Statement_Aliases() const {
  std::vector<std::string> out = {"A"};
  for (std::size_t i = 0; i < SQL_Join.size() && i < 25; ++i) out.emplace_back(1, static_cast<char>('B' + i));
  // "&TABLE ALIAS" in the extra lines.
  for (const std::string& line : SQL_Main_Extra) {
    const std::string upper = Upper_Text(line);
    for (std::size_t at = upper.find('&'); at != std::string::npos; at = upper.find('&', at + 1)) {
      std::size_t i = at + 1;
      while (i < upper.size() && (std::isalnum(static_cast<unsigned char>(upper[i])) || upper[i] == '_')) ++i;
      while (i < upper.size() && upper[i] == ' ') ++i;
      std::string alias;
      while (i < upper.size() && (std::isalnum(static_cast<unsigned char>(upper[i])) || upper[i] == '_'))
        alias += upper[i++];
      if (Is_Plain_Sql_Name(alias) && alias != "ON" && alias != "WHERE") out.push_back(alias);
    }
  }
  return out;
}

std::unique_ptr<O_Flds> O_Query_Search_Grid::Opener_Form_Values() const {
  const O_CustomControl* c = f_calling.get();
  if (c == nullptr) return nullptr;
  O_Form_Services* form = nullptr;
  if (auto* owner = dynamic_cast<platform::Form*>(c->owner())) form = Form_Services_Of(owner);
  if (form == nullptr) form = Get_Parent_Abs_Form(c);
  if (form == nullptr) return nullptr;
  return form->Get_Controls().Get_As_Flds(Language());
}

void O_Query_Search_Grid::Add_User_Columns() {
  platform::Form* form = Get_Control_Form(this);
  const std::string session = session_id();
  if (form == nullptr || session.empty() || Trim_Text(form->name()).empty()) return;
  User_Col_List.Form_Name = form->name();
  if (User_Col_List.Load(session, Table_Comp_Id(session, Table_Info())) != 0) return;
  const std::vector<std::string> aliases = Statement_Aliases();
  int grown = 0;
  for (int i = 0; i < User_Col_List.count(); ++i) {
    const O_Search_User_Col& u = *User_Col_List.Get_Index(i);
    if (!u.Plain_Names() || get_column_by_id(u.Col_Name) != nullptr) continue;
    const std::string letter = Upper_Text(u.Table_Alias());
    // A field the grid shows already is not shown twice; the same name read from another table
    // is another field (it is read under that table's letter).
    const std::string aname = Upper_Text(u.fld_aname());
    const std::string u_letter = letter.empty() ? std::string("A") : letter;
    bool shown = false;
    for (O_Column* c : Cols().Items())
      if (Upper_Text(Trim_Text(c->Fld_Name_Arab())) == aname && (Given_SQL() || Column_Letter(*c) == u_letter))
        shown = true;
    if (shown) continue;
    if (!Given_SQL() && !letter.empty() && std::find(aliases.begin(), aliases.end(), letter) == aliases.end()) continue;
    T_Control_Type kind = T_Control_Type::IS_TEXT_EDIT;
    if (u.Data_Type == T_Data_Type::IS_NUMBER)
      kind = T_Control_Type::IS_NUM_EDIT;
    else if (u.Data_Type == T_Data_Type::IS_DATE)
      kind = T_Control_Type::IS_DATE_EDIT;
    else if (u.Data_Type == T_Data_Type::IS_LOGIC)
      kind = T_Control_Type::IS_CHECK;
    O_Column* c = Add_column(u.Col_Name, kind);
    c->session_id_external(session);
    c->Order(u.Order);
    c->Caption().Assign(u.ACaption, u.LCaption);
    c->Caption_Id(u.Caption_Id);
    if (!u.Caption_Id.empty()) c->Set_Caption_Text();
    c->Fld_Name_Arab(u.fld_aname());
    c->Fld_Name_Latin(u.fld_lname());
    c->Single_Value(Upper_Text(u.fld_aname()) == Upper_Text(u.fld_lname()) ? LOGIC_TRUE : LOGIC_FALSE);
    c->F_Table_Letter = letter;
    c->Col_Width(u.Width);
    c->Decimals(u.Dec);
    c->Start_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED);
    c->Init_Mode();
    // Laid out left to right like a designed column, then mirrored with the grid's language.
    c->Language(T_Language::LATIN);
    c->Header_Alignment = T_Cell_Alignment::taLeftJustify;
    c->Cell_Alignment = T_Cell_Alignment::taLeftJustify;
    if (kind == T_Control_Type::IS_NUM_EDIT) {
      c->Summed(LOGIC_TRUE);
      c->Footer_Draw = LOGIC_TRUE;
      Footer_Draw(LOGIC_TRUE);
    }
    c->Language(Language());
    grown += u.Width;
  }
  if (grown > 0) {
    set_bounds(left(), top(), width() + grown, height());
    form->set_bounds(form->left(), form->top(), form->width() + grown, form->height());
  }
  Adjust_Grid();
}

std::string O_Query_Search_Grid::User_Table_Alias(const T_Strings& sql) {
  for (const std::string& line : sql) {
    const std::string upper = Upper_Text(line);
    const auto at = upper.find(kUserTable);
    if (at == std::string::npos) continue;
    std::string rest = Trim_Text(upper.substr(at + kUserTable.size()));
    std::string alias;
    for (char c : rest) {
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) break;
      alias += c;
    }
    if (alias.empty() || alias == "WHERE" || alias == "GROUP" || alias == "ORDER" || alias == "LEFT" ||
        alias == "INNER" || alias == "JOIN")
      return std::string(kUserTable);
    return alias;
  }
  return {};
}

std::string O_Query_Search_Grid::Order_Text() const {
  return Order_Field().expr + (Ascending == '1' ? "" : " DESC");
}

O_Query_Search_Grid::Records O_Query_Search_Grid::Fetch(bool forward, const O_Flds* key, int n, bool inclusive,
                                                         const std::string& extra_condition,
                                                         const O_Value* extra_value) {
  Records out;
  O_Table_Info* table = Table_Info();
  const bool given = Given_SQL();
  if ((table == nullptr && !given) || n <= 0) return out;
  const T_Order order = Order_Field();
  const std::string a = given ? "Q." : "A.";
  const std::string site = Restricted_Site();
  const std::string session = session_id();
  // Reading backwards is reading the reversed order.
  const bool ascending = (Ascending == '1') == forward;
  std::unique_ptr<O_Flds> from = key != nullptr ? copy_of(*key) : nullptr;
  // Records whose sort value is NULL come first in ascending order and last in descending order on
  // every engine we serve, but a comparison with NULL is never true: they form a segment of their
  // own, read by IS NULL with the serial key alone, and each statement stays one indexed range.
  // Each record read says whether its sort value was NULL (an empty text reads the same).
  const std::string null_flag = "CASE WHEN " + order.expr + " IS NULL THEN 1 ELSE 0 END";
  T_Segment segment = from != nullptr ? T_Segment::After_Key : T_Segment::All;
  while (static_cast<int>(out.size()) < n && segment != T_Segment::None) {
    O_Query q;
    q.Read_Only_Required = SQL_From_File && given;
    if (given)
      for (const auto& [name, value] : SQL_Params) q.Params.Set(name, value);
    T_Bound_Values& bound = q.Bound_Values;
    // The extra lines' slots number from the first value: their values go first.
    bound = SQL_Where_Extra_Bound;
    T_Strings where;
    if (given) {
      // The designed statement is read as a table of its own (Q), so that it pages by key like any
      // table: the opener's conditions and the site go into it, the user's filters and the key onto Q.
      T_Strings inner = SQL_Main;
      T_Strings conditions;
      if (!SQL_Where.empty()) {
        std::string joined;
        for (const std::string& line : SQL_Where) joined += (joined.empty() ? "" : " ") + line;
        conditions.push_back("(" + joined + ")");
      }
      for (const std::string& line : SQL_Where_Extra) conditions.push_back("(" + line + ")");
      if (!site.empty()) {
        const std::string user_alias = User_Table_Alias(inner);
        if (user_alias.empty()) {
          Add_From_Table(inner, "&" + std::string(kUserTable) + " USR_TBL");
          conditions.push_back("A.USER_ID = USR_TBL.USER_ID And USR_TBL.OBJ_TYPE = " +
                               Bind_Slot(bound, platform::Value("U")) +
                               " And USR_TBL.SITE_ID = " + Bind_Slot(bound, platform::Value(site)));
        } else {
          conditions.push_back("A.USER_ID = " + user_alias + ".USER_ID And " + user_alias +
                               ".SITE_ID = " + Bind_Slot(bound, platform::Value(site)));
        }
      }
      if (!conditions.empty()) Add_Where_Lines(inner, conditions);
      if (!Extra_Obj_SQL.empty()) Add_Obj_Where_Filters(session, Extra_Obj_SQL, inner);
      q.SQL = {"Select Q.*", "," + null_flag + " As " + kOrderNull, "From ("};
      q.SQL.insert(q.SQL.end(), inner.begin(), inner.end());
      q.SQL.push_back(") Q");
    } else {
      // Only the grid's columns are read (a column of another table under its letter), and the
      // sort's field even when no column shows it.
      std::string select = "Select A.S_SERIAL";
      std::vector<std::string> seen = {"S_SERIAL"};
      auto add = [&](const std::string& expr, const std::string& name) {
        if (expr.empty() || std::find(seen.begin(), seen.end(), name) != seen.end()) return;
        seen.push_back(name);
        select += "," + expr + (expr == "A." + name ? std::string() : " As " + name);
      };
      if (SQL_Main.empty()) {
        for (O_Column* c : Cols().Items())
          for (bool latin : {false, true}) add(Column_Expr(*c, latin), Column_Key(*c, latin));
        add(order.expr, order.key);
        q.SQL = {select};
      } else {
        // A designed select list over the grid's table: its lines, then the serial key, and the
        // sort's field when the lines do not read it (paging needs its value).
        q.SQL = SQL_Main;
        q.SQL.push_back(",A.S_SERIAL");
        std::string lines;
        for (const std::string& line : SQL_Main) lines += Upper_Text(line) + " ";
        if (lines.find(order.key) == std::string::npos)
          q.SQL.push_back("," + order.expr + (order.expr == "A." + order.key ? std::string() : " As " + order.key));
      }
      q.SQL.push_back("," + null_flag + " As " + kOrderNull);
      q.SQL.push_back("From &" + table->Name() + " A");
      // Further tables the opener's conditions name: B, C ...
      for (std::size_t i = 0; i < SQL_Join.size() && i < 25; ++i)
        q.SQL.push_back(", &" + Trim_Text(SQL_Join[i]) + " " + std::string(1, static_cast<char>('B' + i)));
      // Only the records written by the users of the session's site. The grid over the user table
      // itself compares its own rows. The user table goes first in the list, so that joins written
      // after the tables keep the grid's table on their left.
      if (!site.empty()) {
        if (Upper_Text(Trim_Text(table->Name())) == kUserTable) {
          where.push_back("A.SITE_ID = " + Bind_Slot(bound, platform::Value(site)));
        } else {
          Add_From_Table(q.SQL, "&" + std::string(kUserTable) + " USR_TBL");
          where.push_back("A.USER_ID = USR_TBL.USER_ID And USR_TBL.OBJ_TYPE = " +
                          Bind_Slot(bound, platform::Value("U")) +
                          " And USR_TBL.SITE_ID = " + Bind_Slot(bound, platform::Value(site)));
        }
      }
      q.SQL.insert(q.SQL.end(), SQL_Main_Extra.begin(), SQL_Main_Extra.end());
    }
    for (const T_Search_Condition& f : f_filters) {
      O_Column* c = get_column_by_id(f.col_id);
      const std::string field = c != nullptr ? Column_Expr(*c) : std::string();
      if (field.empty()) continue;
      if (f.op == "LIKE")
        where.push_back(field + " LIKE " + Bind_Slot(bound, platform::Value(escape_like(f.value) + "%")) +
                        " ESCAPE '!'");
      else if (f.op == "CONTAINS")
        where.push_back(field + " LIKE " + Bind_Slot(bound, platform::Value("%" + escape_like(f.value) + "%")) +
                        " ESCAPE '!'");
      else if (c->Data_Type() == T_Data_Type::IS_NUMBER)
        where.push_back(field + " " + f.op + " " + Bind_Slot(bound, platform::Value(Text2Num(f.value))));
      else
        where.push_back(field + " " + f.op + " " + Bind_Slot(bound, platform::Value(f.value)));
    }
    if (!SQL_Where.empty() && !given) {
      std::string joined;
      for (const std::string& line : SQL_Where) joined += (joined.empty() ? "" : " ") + line;
      where.push_back("(" + joined + ")");
    }
    if (!given)
      for (const std::string& line : SQL_Where_Extra) where.push_back("(" + line + ")");
    if (!extra_condition.empty() && extra_value != nullptr)
      where.push_back(extra_condition + Bind_Slot(bound, platform::Value(extra_value->AsText())) +
                      (extra_condition.find(" LIKE ") != std::string::npos ? " ESCAPE '!'" : ""));
    // Where the segment after this one starts, when this one runs out.
    T_Segment then = T_Segment::None;
    if (segment == T_Segment::After_Key && from != nullptr) {
      // The key condition: after (or before) the key record in the order, S_SERIAL breaking ties.
      const O_Fld* value = from->Fld_Is_Exist(kOrderStored);
      if (value == nullptr) value = from->Fld_Is_Exist(order.key);
      const O_Fld* serial = from->Fld_Is_Exist("S_SERIAL");
      const bool key_null = from->Name_AsText(kOrderNull) == "1";
      if (value != nullptr && serial != nullptr) {
        const std::string op = ascending ? (inclusive ? ">=" : ">") : (inclusive ? "<=" : "<");
        const std::string serial_slot = Bind_Slot(bound, platform::Value(serial->AsText()));
        if (key_null) {
          where.push_back(order.expr + " IS NULL And " + a + "S_SERIAL " + op + " " + serial_slot);
          // Ascending, the records with a value follow the NULL ones.
          if (ascending) then = T_Segment::Values;
        } else {
          // A NULL sort value never passes the comparison: descending, the NULL ones follow.
          where.push_back("(" + order.expr + ", " + a + "S_SERIAL) " + op + " (" + Bind_Slot(bound, Fld2Param(*value)) +
                          ", " + serial_slot + ")");
          if (!ascending) then = T_Segment::Nulls;
        }
      }
    } else if (segment == T_Segment::Nulls) {
      where.push_back(order.expr + " IS NULL");
    } else if (segment == T_Segment::Values) {
      where.push_back(order.expr + " IS NOT NULL");
    }
    for (std::size_t i = 0; i < where.size(); ++i) q.SQL.push_back((i == 0 ? "Where " : " And ") + where[i]);
    const std::string dir = ascending ? "" : " DESC";
    q.SQL.push_back("Order By " + order.expr + dir + ", " + a + "S_SERIAL" + dir);
    // The object conditions of the built statement go into its WHERE as one group.
    if (!given && !Extra_Obj_SQL.empty()) Add_Obj_Where_Filters(session, Extra_Obj_SQL, q.SQL);
    if (F_Control_Sql_Event) F_Control_Sql_Event(q.SQL);
    O_Flds values;
    values.Assign(Control_Filter_Flds);
    if (OnAssign_Query_Flds)
      OnAssign_Query_Flds(q, values);
    else if (values.count() == 0 && f_opener_values != nullptr)
      values.Assign(*f_opener_values);
    q.Query_Flds().Assign(values);
    const int want = n - static_cast<int>(out.size());
    q.Row_Limit = want;
    f_last_sql = q.SQL;
    f_last_bound = bound.size();
    f_last_result = q.Open_Query(session);
    if (f_last_result != 0) break;
    int read = 0;
    std::unique_ptr<O_Flds> last;
    for (; !q.Eof(); q.Next()) {
      std::unique_ptr<O_Flds> record = q.Flds();
      ++read;
      if (const O_Fld* sort = record->Fld_Is_Exist(order.key); sort != nullptr && sort->Data_Type() == T_Data_Type::IS_TEXT)
        if (const std::unique_ptr<O_Fld> stored = q.Get_Dataset_Field(order.key))
          record->Add_Text_Fld(kOrderStored, stored->AsText());
      last = copy_of(*record);
      // A record holding a code the user may not see is skipped.
      if (Check_Secured_Row(1, *record) != 0) continue;
      if (F_Control_Filter_Event) {
        T_Logic accept = '1';
        F_Control_Filter_Event(*record, accept);
        if (accept != '1') continue;
      }
      out.push_back(std::move(record));
    }
    q.Close();
    if (read < want || last == nullptr) {
      // This segment is read to its end: the next one from its start.
      segment = then;
      continue;
    }
    // Every record read, but some were not shown: on from the last one read.
    from = std::move(last);
    segment = T_Segment::After_Key;
    inclusive = false;
  }
  return out;
}

void O_Query_Search_Grid::Show_Page() {
  const int n = std::max<int>(1, static_cast<int>(f_page.size()));
  const int keep_row = std::min(Current_Row(), n);
  Reset_Rows();
  while (Row_Count() < n) Add_Empty_Row();
  for (std::size_t i = 0; i < f_page.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    Fill_Row_From_Flds(row, *f_page[i]);
    // A mark belongs to the record, wherever paging shows it.
    if (O_Row_Info* info = Row_Info(row)) info->marked = Is_Row_Marked(row) >= 0 ? '1' : '0';
  }
  // Summed columns total the shown page in their footers.
  for (O_Column* c : Cols().Items())
    if (c->Summed() == LOGIC_TRUE) c->Calc_Summed_Value();
  Move_Current_Row(std::max(1, keep_row));
  Request_Data_Paint();
  Paint_If_Needed();
}

T_Logic O_Query_Search_Grid::Load_Data() {
  Add_User_Columns();
  // The row key shows the opener's codes: it takes the opener's dictionary (its format, its
  // secured codes, its look-ups).
  if (const O_CustomControl* c = f_calling.get(); c != nullptr && !Trim_Text(c->Dict_ID()).empty()) {
    O_Column* key = key_col();
    if (key != nullptr && Upper_Text(key->Dict_ID()) != Upper_Text(c->Dict_ID())) {
      key->Dict_ID(c->Dict_ID());
      key->Load_From_Dict();
    }
  }
  // The opener's form's controls give the statement's parameters when nothing else does.
  f_opener_values.reset();
  if (Control_Filter_Flds.count() == 0 && !OnAssign_Query_Flds) f_opener_values = Opener_Form_Values();
  f_page = Fetch(true, nullptr, Page_Size(), false);
  Move_Current_Row(1);
  Show_Page();
  return f_page.empty() ? '0' : '1';
}

const O_Flds* O_Query_Search_Grid::Row_Record(int row) const {
  if (row < 1 || row > static_cast<int>(f_page.size())) return nullptr;
  return f_page[static_cast<std::size_t>(row - 1)].get();
}

T_Logic O_Query_Search_Grid::Move_Down() {
  f_hit_bottom = '0';
  const int row = Current_Row();
  if (row < Last_Visible_Record()) {
    Move_Current_Row(row + 1);
    Paint_Row(row);
    Paint_Row(row + 1);
    return '1';
  }
  if (f_page.empty() || row < Page_Size()) return '0';
  Records next = Fetch(true, f_page.back().get(), 1, false);
  if (next.empty()) {
    f_hit_bottom = '1';
    return '0';
  }
  f_page.erase(f_page.begin());
  f_page.push_back(std::move(next.front()));
  Show_Page();
  return '1';
}

T_Logic O_Query_Search_Grid::Move_Up() {
  f_hit_top = '0';
  const int row = Current_Row();
  if (row > 1) {
    Move_Current_Row(row - 1);
    Paint_Row(row);
    Paint_Row(row - 1);
    return '1';
  }
  if (f_page.empty()) return '0';
  Records before = Fetch(false, f_page.front().get(), 1, false);
  if (before.empty()) {
    f_hit_top = '1';
    return '0';
  }
  f_page.insert(f_page.begin(), std::move(before.front()));
  if (static_cast<int>(f_page.size()) > Page_Size()) f_page.pop_back();
  Show_Page();
  return '1';
}

T_Logic O_Query_Search_Grid::Move_PgDn() {
  if (Last_Visible_Record() < Page_Size()) return '0';
  Records next = Fetch(true, f_page.back().get(), Page_Size(), false);
  if (next.empty()) return '0';
  const std::size_t k = next.size();
  f_page.erase(f_page.begin(), f_page.begin() + static_cast<std::ptrdiff_t>(k));
  for (auto& r : next) f_page.push_back(std::move(r));
  Show_Page();
  return '1';
}

T_Logic O_Query_Search_Grid::Move_PgUp() {
  if (f_page.empty()) return '0';
  Records before = Fetch(false, f_page.front().get(), Page_Size(), false);
  if (before.empty()) return '0';
  const std::size_t k = before.size();
  f_page.resize(f_page.size() > k ? f_page.size() - k : 0);
  std::reverse(before.begin(), before.end());
  for (auto& r : f_page) before.push_back(std::move(r));
  f_page = std::move(before);
  if (static_cast<int>(f_page.size()) > Page_Size()) f_page.resize(static_cast<std::size_t>(Page_Size()));
  Show_Page();
  return '1';
}

T_Logic O_Query_Search_Grid::Move_Top() {
  if (Load_Data() == '0') {
    Reset_Rows();
    return '0';
  }
  return '1';
}

T_Logic O_Query_Search_Grid::Move_Bottom() {
  if (Last_Visible_Record() < Page_Size()) {
    // Every record is on the page already: the cursor goes to the last one.
    if (Last_Visible_Record() > 0) Go_To_Location(Current_Col(), Last_Visible_Record());
    return '1';
  }
  Records last = Fetch(false, nullptr, Page_Size(), false);
  std::reverse(last.begin(), last.end());
  f_page = std::move(last);
  Show_Page();
  return '1';
}

void O_Query_Search_Grid::Extend_Grid_From_Bottom(int n) {
  if (n <= 0 || n == Height_In_Rows()) return;
  const int old = Page_Size();
  Height_In_Rows(n);
  if (f_page.empty()) return;
  if (old <= 1) {
    Load_Data();
    return;
  }
  if (n > static_cast<int>(f_page.size())) {
    Records more = Fetch(true, f_page.back().get(), n - static_cast<int>(f_page.size()), false);
    for (auto& r : more) f_page.push_back(std::move(r));
  } else {
    f_page.resize(static_cast<std::size_t>(n));
  }
  Show_Page();
}

int O_Query_Search_Grid::Rows_For_Form_Height(int client_height) const {
  const O_Grid_Geometry& g = Geometry();
  const int lines = std::max(1, g.Max_Lines);
  return (client_height - top() - g.Header_Block() - 40) / ((g.Row_Height + 1) * lines);
}

int O_Query_Search_Grid::Shown_Col_From(int col, int step) const {
  for (int c = col + step; c >= 0 && c < columncount(); c += step) {
    const O_Column* column = get_column(c);
    if (column != nullptr && !column->Hidden() && column->Line_No() <= Max_Lines()) return c;
  }
  return -1;
}

void O_Query_Search_Grid::Go_To_Col(int col) {
  if (col < 0 || col == Current_Col()) return;
  Set_Current_Col(col);
  // A column beyond the shown ones scrolls into view.
  if (col >= Fixed_Col_Count()) {
    if (col > Last_Visible_Col())
      Set_Last_Visible_Col(col);
    else if (col < First_Visible_Col())
      Set_First_Visible_Col(col);
  }
  Paint_Row(Current_Row());
}

T_Logic O_Query_Search_Grid::Move_Next() {
  Go_To_Col(Shown_Col_From(Current_Col(), 1));
  return '1';
}

T_Logic O_Query_Search_Grid::Move_Prev() {
  Go_To_Col(Shown_Col_From(Current_Col(), -1));
  return '1';
}

void O_Query_Search_Grid::Move_Home() { Go_To_Col(Shown_Col_From(-1, 1)); }

void O_Query_Search_Grid::Move_End() { Go_To_Col(Shown_Col_From(columncount(), -1)); }

void O_Query_Search_Grid::mouse_down(platform::MouseButton button, platform::ShiftState shift, int x, int y) {
  O_Custom_Grid::mouse_down(button, shift, x, y);
  // A click on a header sorts by its column; a press on a header's edge resizes it instead.
  int row = -1, col = 0;
  if (button != platform::MouseButton::mbLeft || Mouse_Sizing() || Cell_At(x, y, row, col) != '1' || row != 0)
    return;
  if (O_Column* c = get_column(col)) Choose_Column(*c);
}

T_Logic O_Query_Search_Grid::Go_To_Location(int col, int row) {
  if (row > Last_Visible_Record() || row == Current_Row() || row < 1) return '1';
  const int old = Current_Row();
  Move_Current_Row(row);
  Paint_Row(old);
  Paint_Row(row);
  return '1';
}

T_Logic O_Query_Search_Grid::Do_Key_Action(T_Key_Action action, bool) {
  using A = T_Key_Action;
  if (action == A::kaNon) return '0';
  if (f_stable == '1') {
    f_old_col = f_current_col;
    f_old_row = f_current_row;
  }
  f_stable = '0';
  switch (action) {
    case A::kaUP: Move_Up(); break;
    case A::kaDOWN: Move_Down(); break;
    case A::kaNEXT: Move_Next(); break;
    case A::kaPREV: Move_Prev(); break;
    case A::kaHOME: Move_Home(); break;
    case A::kaEND: Move_End(); break;
    case A::kaPGUP: Move_PgUp(); break;
    case A::kaPGDN: Move_PgDn(); break;
    case A::kaTOP: Move_Top(); break;
    case A::kaBottom: Move_Bottom(); break;
    case A::kaMarkRow: Mark_Row(Current_Row()); break;
    default: break;
  }
  f_stable = '1';
  return '1';
}

void O_Query_Search_Grid::Choose_Column(O_Column& column) {
  if (Freez_Choice == '1') return;
  const bool latin = Language() != Get_Lang1() && !Trim_Text(column.Fld_Name_Latin()).empty();
  const std::string expr = Column_Expr(column, latin);
  if (expr.empty()) return;
  Ascending = (&column == f_search_col && Ascending == '1') ? '0' : '1';
  f_search_col = &column;
  // A field of the grid's table (or of the designed statement) sorts by its name alone, another
  // table's under its letter.
  const std::string letter = Column_Letter(column);
  const std::string field = expr.substr(expr.find('.') + 1);
  SQL_Order = Given_SQL() || letter == "A" ? field : letter + "." + field;
  Load_Data();
}

T_Logic O_Query_Search_Grid::Move2Search_Flds(O_Column& column, std::string_view text) {
  // In the second language the typed text is the column's Latin field's.
  const bool latin = Language() != Get_Lang1() && !Trim_Text(column.Fld_Name_Latin()).empty();
  const std::string field = Column_Expr(column, latin);
  if (field.empty() || (Table_Info() == nullptr && !Given_SQL())) return '1';
  O_Value pattern(T_Data_Type::IS_TEXT);
  pattern.AsText(escape_like(text) + "%");
  Records first = Fetch(true, nullptr, 1, false, field + " LIKE ", &pattern);
  if (first.empty()) return '0';
  f_page = Fetch(true, first.front().get(), Page_Size(), true);
  Move_Current_Row(1);
  Show_Page();
  return '1';
}

void O_Query_Search_Grid::Mark_Row(int row) {
  const O_Flds* record = Row_Record(row);
  if (record == nullptr) return;
  const int at = Is_Row_Marked(row);
  if (at >= 0)
    f_marked.erase(f_marked.begin() + at);
  else
    f_marked.push_back(copy_of(*record));
  if (O_Row_Info* info = Row_Info(row)) info->marked = at >= 0 ? '0' : '1';
  Paint_Row(row);
}

int O_Query_Search_Grid::Is_Row_Marked(int row) const {
  const O_Flds* record = Row_Record(row);
  if (record == nullptr) return -1;
  const std::string key = record->Name_AsText("S_SERIAL");
  for (std::size_t i = 0; i < f_marked.size(); ++i)
    if (f_marked[i]->Name_AsText("S_SERIAL") == key) return static_cast<int>(i);
  return -1;
}

void O_Query_Search_Grid::Clear_Marks() {
  f_marked.clear();
  for (int row = 1; row <= Row_Count(); ++row)
    if (O_Row_Info* info = Row_Info(row)) info->marked = '0';
  Request_Data_Paint();
}

void O_Query_Search_Grid::Mark_Current_Row() {
  Mark_Row(Current_Row());
  Move_Down();
}

}  // namespace zyl
