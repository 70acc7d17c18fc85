/*
 * Composes names and short SQL texts from their parts: folders and report files below a data path,
 * menu and dictionary keys, table names, conditions and table hints. The functions keep no state
 * and do not touch the disk or a database; each returns its result as a value. Folder names come
 * from Sub_Folder, which ends them in "/", so the report file names built on them only append a
 * stem. Where a report number may be numeric, that overload turns it into text and calls the text
 * overload, so both lead to the same name.
 */
#include "foundation/file_names.h"

#include <array>

#include "foundation/numbers.h"
#include "foundation/text.h"

namespace zyl {

namespace {

bool Ends_With_Separator(std::string_view path) {
  return !path.empty() && (path.back() == '/' || path.back() == '\\');
}

std::string Sub_Folder(std::string_view path, std::string_view folder) {
  return Path_With_Slash(path) + std::string(folder) + "/";
}

std::string Report_No_Text(long long report_no) {
  return Num2Text(static_cast<long double>(report_no));
}

std::string Form_Key(std::string_view name, std::string_view form_id, T_Logic underscore) {
  // Without a form id the name comes back exactly as given, neither trimmed nor put in upper case.
  // With one, "Main" and "f1" give "MAIN_F1" when `underscore` is '1' and "MAIN-F1" for any other
  // value.
  if (Is_Empty_Text(form_id)) return std::string(name);
  const char* joint = underscore == '1' ? "_" : "-";
  return Trim_Upper(std::string(name) + joint + std::string(form_id));
}

// Words that may follow a table reference and are not its alias.
bool Is_Clause_Word(std::string_view word) {
  // The array size has to follow the list: a spare slot would be an empty word, and an empty
  // argument would then count as a clause word.
  static constexpr std::array<std::string_view, 16> words = {
      "WHERE", "ORDER", "GROUP", "UNION", "SELECT", "DELETE", "UPDATE", "INNER",
      "LEFT",  "RIGHT", "FULL",  "CROSS", "JOIN",   "HAVING", "SET",    "OUTER"};
  const std::string key = Upper_Text(word);
  for (std::string_view w : words)
    if (key == w) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Folders and files

std::string Path_With_Slash(std::string_view path) {
  std::string trimmed = Trim_Text(path);
  // An empty path stays empty, so names built on it are relative to the working folder; adding "/"
  // would move them to the root.
  if (trimmed.empty() || Ends_With_Separator(trimmed)) return trimmed;
  return trimmed + "/";
}

std::string Rep_Folder(std::string_view path) {
  return Sub_Folder(path, "Rep");
}
std::string Rep_Img_Folder(std::string_view path) {
  return Sub_Folder(path, "RepImg");
}
std::string PDF_Folder(std::string_view path) {
  return Sub_Folder(path, "PDF");
}
std::string Temp_Folder(std::string_view path) {
  return Sub_Folder(path, "Temp");
}

std::string Saved_Report_Stem(std::string_view comp_id, std::string_view report_no) {
  // The number is filled up with zeros to three places, so report "7" ends in "007". Saved files
  // are found again by this name, so a change here loses sight of existing ones.
  return "R" + Text2Base36_Code(comp_id) + Pad_Left(Trim_Text(report_no), U'0', 3);
}

std::string Saved_Report_Stem(std::string_view comp_id, long long report_no) {
  return Saved_Report_Stem(comp_id, Report_No_Text(report_no));
}

std::string Saved_Report_File_Name(std::string_view path, std::string_view comp_id,
                                   std::string_view report_no) {
  return Rep_Folder(path) + Saved_Report_Stem(comp_id, report_no) + ".RPT";
}

std::string Saved_Report_File_Name(std::string_view path, std::string_view comp_id, long long report_no) {
  return Saved_Report_File_Name(path, comp_id, Report_No_Text(report_no));
}

std::string Saved_Report_Img_Name(std::string_view path, std::string_view comp_id,
                                  std::string_view report_no) {
  return Rep_Img_Folder(path) + Saved_Report_Stem(comp_id, report_no);
}

std::string Saved_Report_Img_Name(std::string_view path, std::string_view comp_id, long long report_no) {
  return Saved_Report_Img_Name(path, comp_id, Report_No_Text(report_no));
}

// ---------------------------------------------------------------------------------------------
// Keys

std::string Menu_Form_Key(std::string_view name, std::string_view form_id, T_Logic underscore) {
  return Form_Key(name, form_id, underscore);
}

std::string Dict_Form_Key(std::string_view name, std::string_view form_id, T_Logic underscore) {
  return Form_Key(name, form_id, underscore);
}

std::string Added_Ctrls_Dict_Id(std::string_view form_name) {
  return Upper_Text(form_name) + "__ADD";
}

std::string Added_Cols_Dict_Id(std::string_view form_name, std::string_view grid_name) {
  return Upper_Text(form_name) + "_" + Upper_Text(grid_name) + "__ADD";
}

std::string Tbl_Name(std::string_view name, std::string_view suffix) {
  std::string result = "TBL_" + std::string(name);
  if (!Is_Empty_Text(suffix)) result += "_" + std::string(suffix);
  return result;
}

// ---------------------------------------------------------------------------------------------
// Field and alias texts

T_Alias_Fld_Name Split_Alias_Fld(std::string_view text) {
  std::size_t dot = text.find('.');
  if (dot == std::string_view::npos) return {"", std::string(text)};
  // A second dot ends the field: "a.b.c" gives the alias "a" and the field "b", and "c" is
  // dropped.
  std::string_view rest = text.substr(dot + 1);
  return {std::string(text.substr(0, dot)), std::string(rest.substr(0, rest.find('.')))};
}

std::string Fld_Name_Part(std::string_view text) {
  return Split_Alias_Fld(text).Fld_Name;
}

std::string Alias_Dot(std::string_view alias) {
  // An alias that already holds a dot is not given a second one, so "a" and "a." both give "a.".
  if (Is_Empty_Text(alias) || alias.find('.') != std::string_view::npos) return std::string(alias);
  return std::string(alias) + ".";
}

bool Is_S_Param_Name(std::string_view field) {
  const std::string name = Upper_Text(field);
  // Takes the text from the third character on, which covers a prefix of exactly two characters
  // such as "a."; a longer alias as in "ab.S_PARAM" does not match.
  return name == "S_PARAM" || Copy_Text(name, 3, -1) == "S_PARAM";
}

// ---------------------------------------------------------------------------------------------
// SQL pieces

std::string Sql_Null_Value(std::string_view expression, std::string_view default_value) {
  const std::string def = Is_Empty_Text(default_value) ? "0" : std::string(default_value);
  const std::string expr(expression);
  // Both values go in as SQL, unquoted: "a.QTY" with an empty default gives "case when a.QTY is
  // null then 0 else a.QTY end". A text default has to bring its own quotes.
  return "case when " + expr + " is null then " + def + " else " + expr + " end";
}

std::string Adjust_From_Text(std::string_view /*driver*/, std::string_view from_text) {
  return std::string(from_text);
}

std::string Add_And_Cond(std::string_view condition, std::string_view other) {
  if (Is_Empty_Text(condition)) return std::string(other);
  if (Is_Empty_Text(other)) return std::string(condition);
  // No brackets are added, so a condition that contains "or" has to arrive bracketed to keep its
  // meaning next to "and".
  return std::string(condition) + " and " + std::string(other);
}

std::string Add_NoLock_Hint(std::string_view sql, std::string_view table, int start) {
  std::string head;
  std::string rest;
  if (start > 1) {
    head = Copy_Text(sql, 1, start);
    rest = Copy_Text(sql, start + 1, -1);
  } else {
    rest = std::string(sql);
  }
  // Trimmed before any position is counted, because the positions below refer to this text.
  rest = Trim_Text(rest);

  // Positions below are 1-based character positions in rest; the hint goes after `insert_after`.
  const int rest_length = Text_Length(rest);
  const int table_length = Text_Length(table);
  int insert_after = 0;
  const int found = table.empty() ? 0 : Pos_Text(table, rest);
  if (found > 0) {
    // In "select * from STOCK s where s.ID=1" the table STOCK is found at 15 and ends at 15 + 5 -
    // 1 = 19. The alias "s" is at 2 in the following text, so the hint goes after 19 + 2 + 1 - 1 =
    // 21, right behind the alias.
    const int table_end = found + table_length - 1;
    const std::string following = Copy_Text(rest, table_end + 1, -1);
    if (Is_Empty_Text(following)) {
      insert_after = rest_length;
    } else {
      T_Strings words;
      Split_SQL_Words(Trim_Text(following), words);
      std::string first = words.empty() ? "" : words.front();
      // "AS" introduces the alias; the alias is then the next word, searched after the "AS".
      int search_from = 0;
      if (Upper_Text(first) == "AS") {
        std::size_t next = 1;
        while (next < words.size() && Is_Empty_Text(words[next])) ++next;
        // The position of the last letter of "AS". Searching from the start would find an alias
        // "S" inside "AS" itself. With " AS s" this is 3, and the alias is then found at 3 + 2 =
        // 5.
        search_from = Pos_Text(first, following) + 1;
        first = next < words.size() ? words[next] : "";
      }
      if (Upper_Text(first) == "ON" || first == "," || Is_Clause_Word(first)) {
        // A table without an alias: the hint goes right after its name. (A clause word taken for an
        // alias would put the hint inside the clause, which the server refuses.)
        insert_after = table_end;
      } else if (!first.empty() && Is_Name_Text(first)) {
        const int alias_at = search_from + Pos_Text(first, Copy_Text(following, search_from + 1, -1));
        insert_after = table_end + alias_at + Text_Length(first) - 1;
      } else {
        // What follows is neither a known clause word nor a name, so the hint goes to the end of
        // the text.
        insert_after = rest_length;
      }
    }
  }
  return head + Copy_Text(rest, 1, insert_after) + " (NOLOCK) " + Copy_Text(rest, insert_after + 1, -1);
}

std::string Concat_Operator(std::string_view driver, std::string_view sql) {
  // The driver is compared by its Key_Text form; for any other driver the statement comes back
  // unchanged.
  if (Key_Text(driver) == "MSSQL") return Replace_Text(sql, "||", "+");
  return std::string(sql);
}

}  // namespace zyl
