/*
 * Builds, checks, stores and compiles filters made of conditions, connectives and parentheses.
 * Make_Filter_Condition and Make_Filter_Connective produce the items, Save_GL_Filter replaces the
 * stored header and item rows in one transaction, and Load_GL_Filter reads them back in counter
 * order. Compile_Filter turns the items into SQL with bound values. Building, saving and compiling
 * share one dictionary list through Find_Dict, and one table of kinds links an item's kind to its
 * stored code and display texts. Delete_Definition and Load_Definition_Rows do header-and-rows
 * work for other tables too, given their names and key field.
 */
#include "ledger/gl_filters.h"

#include <algorithm>

#include "database/data_table.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/system_tables.h"
#include "foundation/numbers.h"
#include "foundation/text.h"

namespace zyl {

namespace {

struct T_Kind_Text {
  T_Filter_Kind kind;
  const char* code;  // as stored
  const char* atext;
  const char* ltext;
};

const std::vector<T_Kind_Text>& Kind_Texts() {
  static const std::vector<T_Kind_Text> kinds = {
      {T_Filter_Kind::Condition, "C", "", ""},
      {T_Filter_Kind::And, "AND", "و", "AND"},
      {T_Filter_Kind::Or, "OR", "أو", " OR"},
      {T_Filter_Kind::Open, "(", "(", "("},
      {T_Filter_Kind::Close, ")", ")", ")"},
  };
  return kinds;
}

// A kind absent from the list gets the first entry, so Condition has to stay in front: its code is
// "C" and its display texts are empty.
const T_Kind_Text& Kind_Text(T_Filter_Kind kind) {
  for (const T_Kind_Text& k : Kind_Texts())
    if (k.kind == kind) return k;
  return Kind_Texts().front();
}

// The id is trimmed and upper-cased before an exact comparison, so " cc " finds "CC"; a new list
// entry therefore has to be written in upper case. The pointer leads into the static list of
// Filter_Dicts and stays valid.
const T_Filter_Dict* Find_Dict(std::string_view dict_id) {
  const std::string id = Upper_Text(Trim_Text(dict_id));
  for (const T_Filter_Dict& d : Filter_Dicts())
    if (id == d.dict_id) return &d;
  return nullptr;
}

}  // namespace

const std::vector<T_Filter_Dict>& Filter_Dicts() {
  static const std::vector<T_Filter_Dict> dicts = {
      {"ACC", "GL_AC_ID"}, {"CC", "CC_ID"},           {"PRJ", "PRJ_ID"}, {"ID", "ID_ID"},
      {"CURR", "CURR_ID"}, {"JVR_TYPE", "JVR_TYPE"}, {"DOC", "DOC_TYPE"},
  };
  return dicts;
}

T_Result Make_Filter_Condition(std::string_view dict_id, std::string_view op, std::string_view value,
                               std::string_view dict_acaption, std::string_view dict_lcaption, T_Filter_Item& item) {
  const T_Filter_Dict* dict = Find_Dict(dict_id);
  const T_Filter_Operator* oper = Find_Filter_Operator(op);
  // Both lookups come before item is touched, so a refusal leaves the caller's item as it was.
  if (dict == nullptr || oper == nullptr) return FILTER_UNKNOWN_ITEM;
  // The text arguments must not be views into item's own strings, because they are read after this
  // reset.
  item = {};
  item.kind = T_Filter_Kind::Condition;
  item.dict_id = dict->dict_id;
  item.op = oper->sql;
  item.value = Trim_Text(value);
  // A Like condition matches the value anywhere.
  const std::string shown = item.op == "Like" ? "%" + item.value + "%" : item.value;
  item.atext = "(  " + std::string(dict_acaption) + "  " + oper->arabic + "  " + shown + " ) ";
  // With caption "Account", operator Like and value " 12 " this gives "(  Account  Like  %12% ) ",
  // while item.value stays "12": the percent signs are put only into the display lines here.
  item.ltext = "(  " + std::string(dict_lcaption) + "  " + oper->sql + "  " + shown + " ) ";
  return 0;
}

T_Filter_Item Make_Filter_Connective(T_Filter_Kind kind) {
  T_Filter_Item item;
  item.kind = kind;
  item.atext = Kind_Text(kind).atext;
  item.ltext = Kind_Text(kind).ltext;
  return item;
}

std::pair<std::string, std::string> Filter_Message(T_Result code) {
  switch (code) {
    case FILTER_PARENTHESES_NOT_BALANCED: return {"الأقواس غير متزنة", "Parantheses are not balanced"};
    case FILTER_AND_OR_ERROR: return {"خطأ في و - أو ", "Error in And - Or"};
    case FILTER_CONDITION_EXISTS: return {"الشرط موجود من قبل", "Condition is already exist"};
    default: return {"عنصر غير معروف في المرشح", "Unknown item in the filter"};
  }
}

T_Result Compile_Filter(const std::vector<T_Filter_Item>& items, std::string_view alias, T_Bound_Values& bound,
                        std::string& sql) {
  return Compile_Conditions(
      items,
      [alias](const T_Filter_Item& item) {
        // With alias "TRANS." a CC condition yields "TRANS.CC_ID"; the alias brings its own dot.
        // An empty string stands for an unknown dictionary.
        const T_Filter_Dict* dict = Find_Dict(item.dict_id);
        return dict != nullptr ? std::string(alias) + dict->column : std::string();
      },
      bound, sql);
}

void Declare_Filter_Tables() {
  static const bool declared = [] {
    Register_Table_Schema(GL_FILTER_TBL,
                          {"FILTER_ID;C;20", "ANAME;C;250", "LNAME;C;250", "FILTER_LINES;N;10",
                           "FILTER_ATEXT;M;100", "FILTER_LTEXT;M;100", "REC_OWNER;C;1"},
                          {{"FILTER_ID"}});
    Register_Table_Schema(GL_FILTER_ITEM_TBL,
                          {"FILTER_ID;C;20", "COUNTER;N;10", "ITEM_KIND;C;5", "DICT_ID;C;20", "OPERATOR;C;10",
                           "ITEM_VALUE;C;250", "ATEXT;C;250", "LTEXT;C;250"},
                          {{"FILTER_ID", "COUNTER"}});
    return true;
  }();
  (void)declared;
}

// Both tables must hold the key under the same field name. Rows go first, and a failure there
// leaves the header in place. DATA_NOT_EXIST counts as success at both steps, which lets
// Save_GL_Filter call this for a filter that is new. No transaction is opened here; Save_GL_Filter
// runs it inside its own.
T_Result Delete_Definition(std::string_view session_id, std::string_view header_table, std::string_view rows_table,
                           std::string_view key_field, std::string_view id) {
  O_Flds key;
  key.Add_Text_Fld(key_field, Trim_Text(id));
  T_Result r = Delete_Rows(session_id, rows_table, &key, "");
  if (r == DATA_NOT_EXIST) r = 0;
  if (r == 0) r = Delete_Rows(session_id, header_table, &key, "");
  return r == DATA_NOT_EXIST ? 0 : r;
}

T_Result Load_Definition_Rows(std::string_view session_id, std::string_view rows_table, std::string_view key_field,
                              std::string_view id, std::vector<T_Definition_Row>& rows) {
  rows.clear();
  O_Query q;
  // The table and key field names become part of the SQL text, so callers must pass fixed names;
  // only the id is bound.
  q.SQL = {"Select * From &" + std::string(rows_table) + " A",
           "Where A." + std::string(key_field) + " = " + Bind_Slot(q.Bound_Values, platform::Value(Trim_Text(id)))};
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r;
  std::vector<std::pair<long double, T_Definition_Row>> read;
  const std::vector<platform::Column_Info>* columns = q.FieldDefs();
  for (q.First(); columns != nullptr && !q.Eof(); q.Next()) {
    T_Definition_Row row;
    for (const platform::Column_Info& c : *columns) row[Upper_Text(c.name)] = Trim_Text(q.AsText(c.name));
    // Taken before the next line moves the row away.
    const long double counter = Str2Num(row["COUNTER"]);
    read.emplace_back(counter, std::move(row));
  }
  // The sort is stable, so rows with equal counters keep the order in which the query gave them.
  std::stable_sort(read.begin(), read.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& r : read) rows.push_back(std::move(r.second));
  return 0;
}

T_Result Delete_GL_Filter(std::string_view session_id, std::string_view id) {
  return Delete_Definition(session_id, GL_FILTER_TBL, GL_FILTER_ITEM_TBL, "FILTER_ID", id);
}

bool GL_Filter_Exists(std::string_view session_id, std::string_view id) {
  O_Flds key, found;
  key.Add_Text_Fld("FILTER_ID", Trim_Text(id));
  return Read_Rec(session_id, GL_FILTER_TBL, &key, "", &found) == 0;
}

T_Result Save_GL_Filter(std::string_view session_id, const T_GL_Filter& filter) {
  if (Trim_Text(filter.id).empty()) return -1106;
  // An empty filter skips the expression check, which wants a condition at both ends, and is
  // stored as a header with FILTER_LINES 0 and no item rows.
  if (!filter.items.empty())
    if (const T_Result r = Check_Filter_Expression(filter.items); r != 0) return r;
  for (const T_Filter_Item& item : filter.items)
    if (item.kind == T_Filter_Kind::Condition && (!Find_Dict(item.dict_id) || !Find_Filter_Operator(item.op)))
      return FILTER_UNKNOWN_ITEM;
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  // The old header and items go first, so no surplus rows remain when the new version has fewer
  // items. From here r carries the first failure: each later write runs only while it is 0.
  T_Result r = Delete_GL_Filter(session_id, filter.id);
  std::string atext, ltext;
  for (const T_Filter_Item& item : filter.items) {
    atext += item.atext + "\n";
    ltext += item.ltext + "\n";
  }
  if (r == 0) {
    O_Flds row;
    row.Add_Text_Fld("FILTER_ID", Trim_Text(filter.id));
    row.Add_Text_Fld("ANAME", filter.aname);
    row.Add_Text_Fld("LNAME", filter.lname);
    row.Add_Num_Fld("FILTER_LINES", static_cast<long double>(filter.items.size()));
    row.Add_Text_Fld("FILTER_ATEXT", atext);
    row.Add_Text_Fld("FILTER_LTEXT", ltext);
    r = Add_Rec(session_id, "GL", GL_FILTER_TBL, row);
  }
  for (std::size_t i = 0; r == 0 && i < filter.items.size(); ++i) {
    const T_Filter_Item& item = filter.items[i];
    O_Flds row;
    row.Add_Text_Fld("FILTER_ID", Trim_Text(filter.id));
    // Counters run from 1 in item order, and Load_GL_Filter sorts by them; the expression depends
    // on that order.
    row.Add_Num_Fld("COUNTER", static_cast<long double>(i + 1));
    row.Add_Text_Fld("ITEM_KIND", Kind_Text(item.kind).code);
    row.Add_Text_Fld("DICT_ID", item.dict_id);
    row.Add_Text_Fld("OPERATOR", item.op);
    row.Add_Text_Fld("ITEM_VALUE", item.value);
    row.Add_Text_Fld("ATEXT", item.atext);
    row.Add_Text_Fld("LTEXT", item.ltext);
    r = Add_Rec(session_id, "GL", GL_FILTER_ITEM_TBL, row);
  }
  if (r != 0) {
    // This also undoes the delete above, so a failed save keeps the filter's earlier version.
    work.Rollback(r);
    return r;
  }
  return static_cast<T_Result>(work.Commit());
}

T_Result Load_GL_Filter(std::string_view session_id, std::string_view id, T_GL_Filter& filter) {
  // Emptied first, so a missing filter leaves no old content behind. Callers should use the output
  // only when the result is 0, since a failure further on leaves it partly filled.
  filter = {};
  O_Flds key;
  key.Add_Text_Fld("FILTER_ID", Trim_Text(id));
  O_Flds head;
  if (const T_Result r = Read_Rec(session_id, GL_FILTER_TBL, &key, "", &head); r != 0) return r;
  filter.id = Trim_Text(head.get_text("FILTER_ID"));
  filter.aname = Trim_Text(head.get_text("ANAME"));
  filter.lname = Trim_Text(head.get_text("LNAME"));
  O_Query q;
  q.Name = "GL_Filter_Items";
  q.SQL = {"Select A.ITEM_KIND, A.DICT_ID, A.OPERATOR, A.ITEM_VALUE, A.ATEXT, A.LTEXT From &GL_FILTER_ITEM_TBL A",
           "Where A.FILTER_ID = " + Bind_Slot(q.Bound_Values, platform::Value(filter.id)), "Order By A.COUNTER"};
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r;
  for (q.First(); !q.Eof(); q.Next()) {
    T_Filter_Item item;
    const std::string kind = q.AsText_trim("ITEM_KIND");
    const auto k = std::find_if(Kind_Texts().begin(), Kind_Texts().end(),
                                [&](const T_Kind_Text& t) { return kind == t.code; });
    if (k == Kind_Texts().end()) return FILTER_UNKNOWN_ITEM;
    item.kind = k->kind;
    item.dict_id = q.AsText_trim("DICT_ID");
    item.op = q.AsText_trim("OPERATOR");
    item.value = q.AsText_trim("ITEM_VALUE");
    // Not trimmed, unlike the fields above, because the display lines carry blanks of their own,
    // such as the one after a condition's closing parenthesis.
    item.atext = q.AsText("ATEXT");
    item.ltext = q.AsText("LTEXT");
    filter.items.push_back(std::move(item));
  }
  return 0;
}

}  // namespace zyl
