#pragma once

// Where the pages of a long report wait while nobody looks at them.
//
// A generated page holds a few hundred small objects (elements, their values and captions, rows and
// their element lists), several hundred bytes an element: a statement of 20,000 pages kept whole
// took gigabytes. The page list keeps only a few pages as objects and hands the others to this
// store, which writes each as one compact record (plain fields, texts once, fonts by number in a
// table of the report's few fonts) to a temporary file of its own and makes the page's objects
// again when the page is asked for. Records never leave the process: the parents an element refers
// to (report, table, item, band) live as long as the report and are kept as they are.
//
// A page the record cannot describe exactly stays in memory: an element or row of a kind of its
// own, a change handler set on a value, a row or element shared with another page (a table sorted
// across pages moves rows between pages), a producer's attachment on a row.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zyl {

class O_Rep_Page;
class t_font;

class O_Page_Store {
 public:
  O_Page_Store();
  ~O_Page_Store();
  O_Page_Store(const O_Page_Store&) = delete;
  O_Page_Store& operator=(const O_Page_Store&) = delete;

  // Writes the page out and frees its contents; false (the page untouched) when it cannot be
  // described or the file cannot be written.
  bool Pack(O_Rep_Page& page);
  // Makes a packed page's contents again from its record.
  void Unpack(O_Rep_Page& page);
  // The record of a page's contents (the file's form; the tests compare pages by it).
  bool Record_Of(const O_Rep_Page& page, std::string& record);

 private:
  int Font_Id(const std::shared_ptr<const t_font>& font);
  int Font_Id(const t_font& font);
  std::FILE* File();

  std::FILE* f_file = nullptr;
  bool f_file_failed = false;
  std::int64_t f_end = 0;
  std::vector<std::shared_ptr<const t_font>> f_fonts;
  // Fonts met by address, each kept alive with its number in f_fonts.
  std::unordered_map<const t_font*, std::pair<std::shared_ptr<const t_font>, int>> f_font_ids;
};

}  // namespace zyl
