/*
 * Holds the rows of a choice control as parallel lists and reads such rows from a dictionary entry
 * or a database table. For a table, Choice_Source gives the table and the joined condition, and
 * Table_Rows then runs the query; for a dictionary, List_Dict_Rows splits the entry's lines. Both
 * hand back plain row values that the caller adds to its lists. Inside the container, Fit,
 * Insert_Empty and Erase change the length of all lists together, while copying and exchanging go
 * through Row and Set_Row.
 */
#include "controls/item_lists.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "database/query.h"
#include "database/records.h"
#include "controls/custom_control.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "foundation/lang_records.h"
#include "foundation/captions.h"
#include "foundation/globals.h"
#include "foundation/text.h"

namespace zyl {

namespace {


// One column's text padded with blanks to the column's size, then two blanks.
std::string Padded_Column(const O_Query& query, const std::string& name) {
  std::unique_ptr<O_Fld> fld = query.Fld_is_Exist(name);
  // A column the query lacks adds nothing, not even the two blanks.
  if (!fld) return {};
  std::string text = query.AsText(name);
  // A size of 10 and a text of length 4 give 6 blanks, then the two separating ones. A text longer
  // than the size is not cut.
  const int pad = fld->Size - Text_Length(text);
  if (pad > 0) text.append(static_cast<size_t>(pad), ' ');
  return text + "  ";
}

}  // namespace

O_Table_Info* Choice_Source(const O_CustomControl& control, std::string_view filter, std::string& condition) {
  O_Dict* dict = control.Dictionary();
  // A control with a dictionary uses that dictionary's table even when it is null; the master
  // table serves only controls without a dictionary. On a null answer the condition is left
  // unwritten.
  O_Table_Info* table = dict ? dict->Table_Info() : control.Master_Table_Info();
  if (!table) {
    Trace_Msg("Master_table_Info or Dictionary table is not exist to load data for combo  : " + control.name());
    return nullptr;
  }
  const std::string dict_filter = dict ? control.Dict_Filter("") : std::string();
  condition = std::string(filter);
  // "A=1" and "B=2" become "A=1 AND B=2"; with one side empty the other stands alone, so no stray
  // AND is left.
  if (!condition.empty() && !dict_filter.empty())
    condition += " AND " + dict_filter;
  else if (condition.empty())
    condition = dict_filter;
  return table;
}

// The rows argument is cleared and filled only for ldRows; with the other answers it keeps what
// the caller had in it.
T_List_Dict_Answer List_Dict_Rows(const O_CustomControl& control, int items_count, std::vector<O_Item_Row>& rows) {
  if (control.Dict_ID().empty() || items_count > 0) return T_List_Dict_Answer::ldBind;
  O_Dict* dict = get_or_load_comp_dict(control.session_id(), control.Master_Comp_Id(), control.Dict_ID());
  if (!dict || dict->Ctrl_Type != T_Control_Type::IS_LIST) return T_List_Dict_Answer::ldBind;
  if (dict->Modules_Forms.empty()) return T_List_Dict_Answer::ldNothing;
  T_Strings arabic_values, latin_values, arabic_texts, latin_texts;
  Split_Lang_Items(dict->Modules_Forms, arabic_values, latin_values, arabic_texts, latin_texts);
  // Lengths of 3, 3, 3 and 2 give 2 rows, so each index is valid in all four lists.
  const size_t n = std::min({arabic_values.size(), latin_values.size(), arabic_texts.size(), latin_texts.size()});
  rows.clear();
  for (size_t i = 0; i < n; ++i)
    rows.push_back({arabic_values[i], latin_values[i], arabic_texts[i], latin_texts[i], {}, nullptr});
  return T_List_Dict_Answer::ldRows;
}

std::vector<O_Item_Row> Table_Rows(std::string_view session_id, const O_Table_Info* table,
                                   std::string_view condition, std::string_view arabic_flds,
                                   std::string_view latin_flds) {
  std::vector<O_Item_Row> rows;
  const T_Strings arabic_columns = Text2List(arabic_flds, ";");
  const T_Strings latin_columns = Text2List(latin_flds, ";");
  // For "NAME;CODE" the rows are ordered by NAME, which also supplies the Arabic stored value.
  // Without Arabic columns the order is empty.
  const std::string order = arabic_columns.empty() ? std::string() : arabic_columns.front();
  std::unique_ptr<O_Query> query = Open_Table_Query_Info(session_id, table, condition, order);
  if (!query || !query->Active()) return rows;
  // The stored value is the column's text without padding, so the blanks that align the display
  // cannot upset a later comparison.
  auto first_text = [&](const T_Strings& columns) {
    return !columns.empty() && query->Fld_is_Exist(columns.front()) ? query->AsText(columns.front())
                                                                    : std::string();
  };
  for (query->First(); !query->Eof(); query->Next()) {
    O_Item_Row row;
    for (const std::string& column : arabic_columns) row.arabic += Padded_Column(*query, column);
    for (const std::string& column : latin_columns) row.latin += Padded_Column(*query, column);
    row.buffer_arabic = first_text(arabic_columns);
    row.buffer_latin = first_text(latin_columns);
    rows.push_back(std::move(row));
  }
  return rows;
}

// Lists grow and shrink at their ends, so the rows that remain keep their index and content.
// Cutting only drops the object pointers; the objects are not deleted.
void O_Item_Lists::Fit(int n) {
  const size_t size = static_cast<size_t>(std::max(n, 0));
  for (T_Strings* list : {&f_buffer_arabic, &f_buffer_latin, &f_latin, &f_arabic, &f_caption_ids})
    list->resize(size);
  f_objs.resize(size, nullptr);
}

int O_Item_Lists::Append(const O_Item_Row& row) {
  const int index = Count();
  Fit(index + 1);
  Set_Row(index, row);
  // Set_Row has just copied the row's caption id. Clearing it keeps Catalogue_Texts from replacing
  // the appended texts until an id is assigned.
  f_caption_ids[index].clear();
  return index;
}

// The index is held within the rows: with 3 rows, 7 becomes 3 and -2 becomes 0. The answer is the
// index really used, which callers need after such a correction.
int O_Item_Lists::Insert_Empty(int index) {
  const int count = Count();
  if (index > count) index = count;
  if (index < 0) index = 0;
  for (T_Strings* list : {&f_buffer_arabic, &f_buffer_latin, &f_latin, &f_arabic, &f_caption_ids})
    list->insert(list->begin() + index, std::string());
  f_objs.insert(f_objs.begin() + index, nullptr);
  return index;
}

// An invalid index is ignored. The same position leaves each list, so the following rows still
// line up; the row's object is not deleted.
void O_Item_Lists::Erase(int index) {
  if (!Valid(index)) return;
  for (T_Strings* list : {&f_buffer_arabic, &f_buffer_latin, &f_latin, &f_arabic, &f_caption_ids})
    list->erase(list->begin() + index);
  f_objs.erase(f_objs.begin() + index);
}

void O_Item_Lists::Exchange(int a, int b) {
  if (!Valid(a) || !Valid(b) || a == b) return;
  // Held by value, because the next line overwrites row a. Caption ids and objects move with the
  // texts.
  O_Item_Row first = Row(a);
  Set_Row(a, Row(b));
  Set_Row(b, first);
}

// The object pointer is copied too, so both rows then refer to the same object.
void O_Item_Lists::Copy_Row(int from, int to) {
  if (Valid(from) && Valid(to)) Set_Row(to, Row(from));
}

// An invalid index gives empty texts and a null object, so a caller need not test the range first.
O_Item_Row O_Item_Lists::Row(int index) const {
  if (!Valid(index)) return {};
  return {f_buffer_arabic[index], f_buffer_latin[index], f_arabic[index], f_latin[index], f_caption_ids[index],
          f_objs[index]};
}

void O_Item_Lists::Set_Row(int index, const O_Item_Row& row) {
  // Writing never grows the lists, which is why Append makes room with Fit before it comes here.
  if (!Valid(index)) return;
  f_buffer_arabic[index] = row.buffer_arabic;
  f_buffer_latin[index] = row.buffer_latin;
  f_arabic[index] = row.arabic;
  f_latin[index] = row.latin;
  f_caption_ids[index] = row.caption_id;
  f_objs[index] = row.obj;
}

void O_Item_Lists::Assign(T_Strings& list, const T_Strings& lines) {
  // The count is read first: it is the Arabic texts' length, which may be the list written.
  const size_t n = static_cast<size_t>(Count());
  list = lines;
  // With 3 rows, 5 lines lose the last two and 2 lines gain an empty third.
  list.resize(n);
}

// The text " ab " finds a stored "AB", and a text of blanks finds the first row whose stored value
// is empty or blank.
int O_Item_Lists::Value_Index(bool first_language, std::string_view text) const {
  const T_Strings& values = first_language ? f_buffer_arabic : f_buffer_latin;
  const std::string key = Trim_Upper(text);
  for (int i = 0; i < Count(); ++i)
    if (Trim_Upper(values[i]) == key) return i;
  return -1;
}

int O_Item_Lists::Exact_Index(bool first_language, std::string_view text) const {
  const T_Strings& values = first_language ? f_buffer_arabic : f_buffer_latin;
  for (int i = 0; i < Count(); ++i)
    if (values[i] == text) return i;
  return -1;
}

// The Arabic values are searched to their end before the Latin ones: a text that is the Latin
// value of row 0 and the Arabic value of row 2 gives 2. Unlike Value_Index, this does not trim
// blanks.
int O_Item_Lists::Reference_Index(std::string_view text) const {
  const std::string key = Upper_Text(text);
  for (const T_Strings* values : {&f_buffer_arabic, &f_buffer_latin})
    for (int i = 0; i < Count(); ++i)
      if (Upper_Text((*values)[i]) == key) return i;
  return -1;
}

// The caption id and the object take no part in the comparison.
bool O_Item_Lists::All_Texts_Known(const O_Item_Row& row) const {
  auto has = [](const T_Strings& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
  };
  return has(f_buffer_arabic, row.buffer_arabic) && has(f_buffer_latin, row.buffer_latin) &&
         has(f_arabic, row.arabic) && has(f_latin, row.latin);
}

void O_Item_Lists::Free_Objects() {
  // The pointer is taken by reference, so setting it to null writes into f_objs. The rows stay,
  // and a second call deletes only null pointers, which does nothing.
  for (O_Plain_Object*& obj : f_objs) {
    delete obj;
    obj = nullptr;
  }
}

// Both languages are renewed together, so a later language switch only has to show the other list.
// Rows without an id keep their own texts.
void O_Item_Lists::Catalogue_Texts() {
  for (int i = 0; i < Count(); ++i) {
    const std::string& id = f_caption_ids[i];
    if (id.empty()) continue;
    f_arabic[i] = Get_Caption_Lang1(id, f_arabic[i]);
    f_latin[i] = Get_Caption_Lang2(id, f_latin[i]);
  }
}

}  // namespace zyl
