#pragma once

// The bilingual item lists of the choice controls (combo box, list box): per item a first-language
// ("Arabic") and a second-language ("Latin") display text, a stored value in each language, a
// caption-catalogue id, and one object reference the control never owns.
//
// Invariant: the six lists always hold the same number of entries; every writer of a list or of
// the count pads the lists with empty entries (null objects) or cuts them from their ends.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/obj_list.h"
#include "foundation/values.h"

namespace zyl {

struct O_Item_Row {
  std::string buffer_arabic, buffer_latin, arabic, latin, caption_id;
  O_Plain_Object* obj = nullptr;
};

class O_Item_Lists {
 public:
  int Count() const { return static_cast<int>(f_arabic.size()); }
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  // Pads or cuts every list to n entries (a negative n is 0).
  void Fit(int n);
  void Clear() { Fit(0); }
  // Appends one row (empty caption id); its index.
  int Append(const O_Item_Row& row);
  // A new empty row at index (an index beyond the count appends); the rows from it on move down.
  int Insert_Empty(int index);
  void Erase(int index);
  void Exchange(int a, int b);
  // Copies row `from` over row `to` (both valid).
  void Copy_Row(int from, int to);
  O_Item_Row Row(int index) const;
  void Set_Row(int index, const O_Item_Row& row);

  // The list given, fitted to the count.
  void Assign(T_Strings& list, const T_Strings& lines);

  T_Strings f_buffer_arabic, f_buffer_latin, f_latin, f_arabic, f_caption_ids;
  std::vector<O_Plain_Object*> f_objs;

  // The texts shown for the first language or for every other.
  const T_Strings& Shown(bool first_language) const { return first_language ? f_arabic : f_latin; }
  // The first row whose stored value of the side, trimmed and upper-cased, equals the text trimmed
  // and upper-cased; -1 when none.
  int Value_Index(bool first_language, std::string_view text) const;
  // The first row whose stored value of the side equals the text exactly; -1 when none.
  int Exact_Index(bool first_language, std::string_view text) const;
  // The first row whose Arabic stored value equals the text ignoring case, else the first whose
  // Latin stored value does; -1 when none.
  int Reference_Index(std::string_view text) const;
  // Each of the four texts already occurs somewhere in its own list (not necessarily one row).
  bool All_Texts_Known(const O_Item_Row& row) const;
  // Frees every object held and forgets it.
  void Free_Objects();
  // The texts of the rows that carry a caption id, taken from the caption catalogue (the current
  // texts are the defaults the catalogue learns for an unknown id).
  void Catalogue_Texts();
};

class O_Table_Info;
class O_CustomControl;

// The table a choice control loads its items from (its dictionary's, else its master table) and
// the condition: the filter joined by " AND " to the dictionary's filter. Without a table the
// trace is written and nil is the answer.
O_Table_Info* Choice_Source(const O_CustomControl& control, std::string_view filter, std::string& condition);

// What a choice control bound to a dictionary id gets from its entry: the base binding (no id,
// items already there, or not a list dictionary), nothing (a list dictionary without lines), or the
// rows of its lines ("language;value;text", as many rows as the shortest of the four lists).
enum class T_List_Dict_Answer { ldBind, ldNothing, ldRows };
T_List_Dict_Answer List_Dict_Rows(const O_CustomControl& control, int items_count, std::vector<O_Item_Row>& rows);

// One row per table row under the condition, ordered by the first Arabic column: the display texts
// are the named columns (";"-separated) each padded with blanks to its size and followed by two
// blanks; the stored values are the first column of each side (empty when missing). No rows when
// the query cannot be opened.
std::vector<O_Item_Row> Table_Rows(std::string_view session_id, const O_Table_Info* table,
                                   std::string_view condition, std::string_view arabic_flds,
                                   std::string_view latin_flds);

}  // namespace zyl
