/*
 * Moves the contents of report pages out to one temporary file and makes them again on demand.
 * Pack turns a page into a byte record through Record_Of, appends it to the file and then empties
 * the page; Unpack reads the record at the page's offset and rebuilds elements, lists, blocks and
 * rows. Pointers inside the page become index numbers, while pointers to parents and other outside
 * objects are kept as plain addresses, so those objects have to outlive the packed page. Fonts
 * stay in memory in f_fonts, and records hold only their numbers. Writer and reader must handle
 * the same fields in the same order and types.
 */
#include "reporting/model/page_store.h"

#include <cstring>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

#include "controls/font_texts.h"
#include "reporting/model/elements.h"
#include "reporting/model/rep_page.h"

namespace zyl {

namespace {

// The records stay in this process and are read by the code that wrote them: fields go in their
// own bytes, with no care for byte order or portability (the saved-report file has that).
class Out {
 public:
  template <typename T>
  void put(const T& v) {
    // Stops a type such as std::string from being written as raw bytes, which would store its
    // internal pointers instead of its text; those go through text.
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* p = reinterpret_cast<const char*>(&v);
    bytes.append(p, sizeof v);
  }
  // A text is its length in four bytes and then its bytes, so "abc" takes seven and an empty text
  // four. Zero bytes inside a text survive, which lets picture streams use the same form.
  void text(const std::string& s) {
    put(static_cast<std::uint32_t>(s.size()));
    bytes += s;
  }
  std::string bytes;
};

class In {
 public:
  // Keeps pointers into the caller's string, which must live and stay unchanged while the reader
  // is used.
  explicit In(const std::string& bytes) : p_(bytes.data()), end_(bytes.data() + bytes.size()) {}
  template <typename T>
  T get() {
    static_assert(std::is_trivially_copyable_v<T>);
    need(sizeof(T));
    T v;
    // Fields follow each other without padding, so a value may start at an unaligned address;
    // copying the bytes avoids reading through a misaligned pointer.
    std::memcpy(&v, p_, sizeof v);
    p_ += sizeof v;
    return v;
  }
  std::string text() {
    const auto n = get<std::uint32_t>();
    need(n);
    std::string s(p_, n);
    p_ += n;
    return s;
  }

 private:
  // Compares with the bytes left rather than moving the pointer first, so a huge length cannot run
  // past the end: with 3 bytes left, a 4-byte field throws.
  void need(std::size_t n) const {
    if (static_cast<std::size_t>(end_ - p_) < n) throw std::runtime_error("a report page record is cut");
  }
  const char* p_;
  const char* end_;
};

enum : std::uint8_t { kElement, kText, kDate, kNum, kLine, kPicture };

// The exact kind of an element, or false for a kind the record cannot make again.
bool Kind_Of(const O_Element& e, std::uint8_t& kind) {
  // Compares the exact type, not a base: a class derived from one of these would otherwise be
  // written without its own fields and come back as its base.
  const std::type_info& t = typeid(e);
  if (t == typeid(O_Element)) kind = kElement;
  else if (t == typeid(O_Text_Element)) kind = kText;
  else if (t == typeid(O_Date_Element)) kind = kDate;
  else if (t == typeid(O_Num_Element)) kind = kNum;
  else if (t == typeid(O_Line_Element)) kind = kLine;
  else if (t == typeid(O_Picture_Element)) kind = kPicture;
  else return false;
  return true;
}

// Returns false for a value with an OnChange handler, which a record cannot hold; the whole page
// then stays in memory. A picture's bytes follow a flag that says whether there is a stream.
bool Put_Value(Out& out, const O_Value& value) {
  if (value.OnChange) return false;
  out.put(value.Data_Type());
  out.put(value.Decimals);
  out.text(value.Value_Text());
  const bool image = value.Data_Type() == T_Data_Type::IS_IMAGE;
  const T_Stream* stream = image ? const_cast<O_Value&>(value).Asstream() : nullptr;
  out.put(static_cast<std::uint8_t>(stream != nullptr));
  if (stream != nullptr) out.text(stream->Bytes());
  // An image writes a null pointer here, cast to the object type so that the field has the size
  // Get_Value reads.
  out.put(image ? static_cast<O_Plain_Object*>(nullptr) : value.Asobject());
  return true;
}

void Get_Value(In& in, O_Value& value) {
  // The type is set before the text and stream, in the order Put_Value wrote them.
  value.Data_Type(in.get<T_Data_Type>());
  value.Decimals = in.get<int>();
  value.Text(in.text());
  if (in.get<std::uint8_t>() != 0) {
    T_Stream stream;
    stream.Set_Bytes(in.text());
    value.Asstream(&stream);
  }
  if (auto* object = in.get<O_Plain_Object*>()) value.Asobject(object);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The file

O_Page_Store::O_Page_Store() = default;

// Closing the file also discards the records in it, so a page still packed cannot be read back
// once its store is gone.
O_Page_Store::~O_Page_Store() {
  if (f_file != nullptr) std::fclose(f_file);
}

std::FILE* O_Page_Store::File() {
  if (f_file == nullptr && !f_file_failed) {
    // Removed by the system when closed, or when the process ends however it ends.
    f_file = std::tmpfile();
    // Remembers the failure, so that later pages do not try to create the file again; Pack returns
    // false for them and they stay in memory.
    f_file_failed = f_file == nullptr;
  }
  return f_file;
}

// Looks the font up by address first, which spares the comparison with each stored font for the
// many elements that share one. Clearing the address map loses no numbers, because they are
// positions in f_fonts.
int O_Page_Store::Font_Id(const std::shared_ptr<const t_font>& font) {
  if (const auto known = f_font_ids.find(font.get()); known != f_font_ids.end()) return known->second.second;
  const int id = Font_Id(*font);
  // The font is kept with its number, so that its address names no other font later. A report
  // whose elements each own their font would fill this with every one of them: then it starts over.
  if (f_font_ids.size() >= 4096) f_font_ids.clear();
  f_font_ids.emplace(font.get(), std::make_pair(font, id));
  return id;
}

// The number is the font's index in f_fonts, and equal fonts get the same one. Records in the file
// hold these indexes, so entries may be appended but not removed or reordered.
int O_Page_Store::Font_Id(const t_font& font) {
  for (std::size_t i = 0; i < f_fonts.size(); ++i)
    if (f_fonts[i]->same_as(font)) return static_cast<int>(i);
  // Stores a copy, so a later change to the caller's font does not alter pages already written
  // with this number.
  auto copy = std::make_shared<t_font>();
  copy->assign(font);
  f_fonts.push_back(copy);
  return static_cast<int>(f_fonts.size() - 1);
}

// ---------------------------------------------------------------------------------------------
// Writing a page

bool O_Page_Store::Record_Of(const O_Rep_Page& page, std::string& record) {
  // An element's number is its index in Element_List, the same index it gets in Unpack when the
  // elements are made in that order.
  std::unordered_map<const O_Element*, std::int32_t> element_ids;
  for (int i = 0; i < page.Element_List.count(); ++i) element_ids.emplace(page.Element_List.GetElement(i), i);
  // An element listed twice leaves fewer numbers than entries, for example 2 for 3 entries; it
  // would come back as two separate objects, so the page is refused.
  if (static_cast<int>(element_ids.size()) != page.Element_List.count()) return false;
  auto element_id = [&](const O_Element* e, std::int32_t& id) {
    const auto found = element_ids.find(e);
    if (found == element_ids.end()) return false;
    id = found->second;
    return true;
  };
  // Rows numbered across the blocks, and the rows' element lists (shared by rows that were copied).
  std::unordered_map<const O_basic_rep_Row_Info*, std::int32_t> row_ids;
  std::unordered_map<const O_Element_List*, std::int32_t> list_ids;
  std::vector<const O_Element_List*> lists;
  for (int b = 0; b < page.Blocks_Elemets.count(); ++b) {
    const O_Rep_Rows_Block* block = page.Blocks_Elemets.Get_Item(b);
    // Unpack makes plain blocks and rows only, so a derived class, a row with another parent or a
    // row with a Buffer makes the page stay in memory.
    if (typeid(*block) != typeid(O_Rep_Rows_Block)) return false;
    for (int r = 0; r < block->count(); ++r) {
      const O_Rep_Row_Info* row = block->Get_Row_Info(r);
      if (typeid(*row) != typeid(O_Rep_Row_Info) || row->F_Parent_Rows != block || row->Buffer) return false;
      if (!row_ids.emplace(row, static_cast<std::int32_t>(row_ids.size())).second) return false;
      // The number is the list's position in `lists`, so rows that share a list share a number: if
      // the first two of three rows share one, their numbers are 0, 0 and 1, and two lists are
      // written.
      if (list_ids.emplace(&row->Elements(), static_cast<std::int32_t>(lists.size())).second)
        lists.push_back(&row->Elements());
    }
  }
  Out out;
  out.put(static_cast<std::uint32_t>(page.Element_List.count()));
  for (int i = 0; i < page.Element_List.count(); ++i) {
    const O_Element& e = *page.Element_List.GetElement(i);
    std::uint8_t kind = 0;
    // An element with a change handler is refused, like a value with one.
    if (!Kind_Of(e, kind) || e.OnChange) return false;
    out.put(kind);
    out.put(e.F_No);
    out.put(e.ARect);
    out.put(e.Left_Shift);
    out.put(e.Element_Type);
    out.put(e.Cap_Width);
    out.text(e.Caption.AText());
    out.text(e.Caption.LText());
    if (!Put_Value(out, e.Arabic_Value)) return false;
    out.put(e.F_Latin_Type);
    out.put(static_cast<std::uint8_t>(e.F_Latin_Value != nullptr));
    if (e.F_Latin_Value != nullptr && !Put_Value(out, *e.F_Latin_Value)) return false;
    out.put(e.Data_Type);
    out.put(Font_Id(e.Font.f_font));
    out.put(e.Border);
    out.put(e.Element_Parent);
    out.put(e.Single_Value);
    out.put(e.Line_No);
    out.put(e.Date_Format);
    out.put(e.Date_Type);
    out.put(e.Clear_On_Empty);
    out.put(e.Draw_With_Clear);
    out.put(e.Parent_Rep);
    out.put(e.Parent_Table);
    out.put(e.Parent_Item);
    out.put(e.Second_Parent);
    // -1 stands for an element without a row. A row that is not in this page's blocks has no
    // number, so the page is refused.
    std::int32_t row = -1;
    if (e.Row_Info != nullptr) {
      const auto found = row_ids.find(e.Row_Info);
      if (found == row_ids.end()) return false;
      row = found->second;
    }
    out.put(row);
    out.put(e.F_Clr);
    out.put(e.F_ALign);
    out.put(e.F_Page_No);
    out.put(e.F_Row_No);
    out.put(e.F_Element_Mode);
    out.put(static_cast<std::uint8_t>(e.F_Ids != nullptr));
    if (e.F_Ids != nullptr) {
      out.text(e.F_Ids->dict_id);
      out.text(e.F_Ids->form_param);
    }
    // Fields of the derived kinds come last, and the kind byte at the start tells the reader which
    // of them to expect.
    if (kind == kNum) {
      const auto& n = static_cast<const O_Num_Element&>(e);
      out.put(n.Size);
      out.put(n.Dec);
      out.put(n.Negative_Format);
      out.put(n.F_Numeric_Format);
    } else if (kind == kLine) {
      const auto& l = static_cast<const O_Line_Element&>(e);
      out.put(l.Line_Align);
      out.put(l.Line_Type);
    } else if (kind == kPicture) {
      out.put(static_cast<const O_Picture_Element&>(e).Bitmap);
    }
  }
  // Stays -1 when the page has no page number element, which Unpack takes as none.
  std::int32_t id = -1;
  if (page.Page_No_Element != nullptr && !element_id(page.Page_No_Element, id)) return false;
  out.put(id);
  out.put(static_cast<std::uint32_t>(page.F_Graphics_Element_List.count()));
  for (int i = 0; i < page.F_Graphics_Element_List.count(); ++i) {
    if (!element_id(page.F_Graphics_Element_List.GetElement(i), id)) return false;
    out.put(id);
  }
  out.put(static_cast<std::uint32_t>(lists.size()));
  for (const O_Element_List* list : lists) {
    out.put(static_cast<std::uint32_t>(list->count()));
    for (int i = 0; i < list->count(); ++i) {
      if (!element_id(list->GetElement(i), id)) return false;
      out.put(id);
    }
  }
  out.put(static_cast<std::uint32_t>(page.Blocks_Elemets.count()));
  for (int b = 0; b < page.Blocks_Elemets.count(); ++b) {
    const O_Rep_Rows_Block* block = page.Blocks_Elemets.Get_Item(b);
    out.put(block->max_lines);
    out.put(block->F_Block_Parent);
    out.put(block->Block_Rect);
    out.put(block->Block_Type);
    out.put(block->page_no);
    out.put(static_cast<std::uint32_t>(block->count()));
    for (int r = 0; r < block->count(); ++r) {
      const O_Rep_Row_Info& row = *block->Get_Row_Info(r);
      out.put(row.FFrom_Top);
      out.put(row.FTo_Top);
      out.put(row.Row_Top);
      out.put(row.Row_Height);
      out.put(row.Row_Type);
      out.put(row.Active);
      out.put(row.Hidden);
      out.put(row.Color);
      out.put(row.Row_Mode);
      out.put(row.Top);
      out.put(row.Height);
      out.text(row.Row_Mark);
      out.put(row.Page_No);
      out.put(list_ids.at(&row.Elements()));
      // Font number 0 is a real font, so -1 marks a row without its own.
      out.put(row.Font ? Font_Id(*row.Font) : -1);
    }
  }
  // The caller's record is set only here, so a refused page leaves it as it was.
  record = std::move(out.bytes);
  return true;
}

// Returns true when the page is packed, also if it was already. On false nothing in the page has
// been cleared, and it goes on being used from memory.
bool O_Page_Store::Pack(O_Rep_Page& page) {
  if (page.F_Packed) return true;
  // A page read back and not changed keeps the record it has.
  if (page.F_Record_Offset < 0 || page.F_Changed) {
    std::string record;
    if (!Record_Of(page, record)) return false;
    std::FILE* file = File();
    // Seeks even though records are appended: Unpack may have moved the position, and C streams
    // need a repositioning between reading and writing.
    if (file == nullptr || fseeko(file, f_end, SEEK_SET) != 0 ||
        std::fwrite(record.data(), 1, record.size(), file) != record.size())
      return false;
    page.F_Record_Offset = f_end;
    page.F_Record_Size = record.size();
    page.F_Changed = false;
    // Moves on only after a complete write, so the next record overwrites one that failed halfway.
    // A changed page gets a new record at the end; its former one stays in the file unused.
    f_end += static_cast<std::int64_t>(record.size());
  }
  page.F_Packed_Elements = page.Element_List.count();
  // What refers to the elements is emptied first and Element_List, which owns them, last, so no
  // list is left holding freed elements.
  page.Page_No_Element = nullptr;
  page.F_Graphics_Element_List.Clear_Elements();
  page.Blocks_Elemets.clear_data();
  page.Element_List.Clear_Elements();
  page.F_Packed = true;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Reading a page

void O_Page_Store::Unpack(O_Rep_Page& page) {
  if (!page.F_Packed) return;
  std::string record(page.F_Record_Size, '\0');
  // A failed or short read throws, since the page's contents exist nowhere else by then.
  if (f_file == nullptr || fseeko(f_file, page.F_Record_Offset, SEEK_SET) != 0 ||
      std::fread(record.data(), 1, record.size(), f_file) != record.size())
    throw std::runtime_error("a report page cannot be read back from its temporary file");
  In in(record);
  const auto count = in.get<std::uint32_t>();
  std::vector<O_Element*> elements;
  // Row numbers wait here because the rows are made only after all elements.
  std::vector<std::int32_t> element_rows;
  elements.reserve(count);
  element_rows.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const auto kind = in.get<std::uint8_t>();
    const auto no = in.get<std::uint32_t>();
    const auto rect = in.get<platform::Rect>();
    // Owns the element until the page takes it, so a cut record that throws midway does not leak
    // it.
    std::unique_ptr<O_Element> made;
    switch (kind) {
      case kText: made = std::make_unique<O_Text_Element>(0, 0, 0, 0); break;
      case kDate: made = std::make_unique<O_Date_Element>(0, 0, 0, 0); break;
      case kNum: made = std::make_unique<O_Num_Element>(0, 0, 0, 0); break;
      case kLine: made = std::make_unique<O_Line_Element>(T_Line_Direction::ldNone, 0, 0, 0, 0); break;
      case kPicture: made = std::make_unique<O_Picture_Element>(0, 0, 0, 0); break;
      default: made = std::make_unique<O_Element>(0, 0, 0, 0); break;
    }
    O_Element& e = *made;
    e.F_No = no;
    e.ARect = rect;
    e.Left_Shift = in.get<int>();
    e.Element_Type = in.get<T_Element_Type>();
    e.Cap_Width = in.get<int>();
    // Read into a variable first: the order in which function arguments are evaluated is not
    // fixed, and two reads in one call could swap the Arabic and Latin captions.
    const std::string atext = in.text();
    e.Caption.Assign(atext, in.text());
    Get_Value(in, e.Arabic_Value);
    e.F_Latin_Type = in.get<T_Data_Type>();
    e.F_Latin_Value.reset();
    if (in.get<std::uint8_t>() != 0) {
      e.F_Latin_Value = std::make_unique<O_Value>(e.F_Latin_Type);
      Get_Value(in, *e.F_Latin_Value);
    }
    e.Data_Type = in.get<T_Data_Type>();
    // Elements with equal fonts share the stored one again; `at` throws for a number outside the
    // table.
    e.Font.f_font = f_fonts.at(static_cast<std::size_t>(in.get<int>()));
    e.Border = in.get<std::uint8_t>();
    e.Element_Parent = in.get<T_Element_Parent>();
    e.Single_Value = in.get<T_Logic>();
    e.Line_No = in.get<int>();
    e.Date_Format = in.get<T_Date_Format>();
    e.Date_Type = in.get<T_Date_Type>();
    e.Clear_On_Empty = in.get<T_Logic>();
    e.Draw_With_Clear = in.get<T_Logic>();
    e.Parent_Rep = in.get<Element_Report_Hooks*>();
    e.Parent_Table = in.get<const Element_Table_Hooks*>();
    e.Parent_Item = in.get<Element_Item_Hooks*>();
    e.Second_Parent = in.get<Element_Item_Hooks*>();
    element_rows.push_back(in.get<std::int32_t>());
    e.F_Clr = in.get<T_Color>();
    e.F_ALign = in.get<std::uint8_t>();
    e.F_Page_No = in.get<std::uint32_t>();
    e.F_Row_No = in.get<int>();
    e.F_Element_Mode = in.get<T_Rep_Item_Mode>();
    e.F_Ids.reset();
    if (in.get<std::uint8_t>() != 0) {
      e.F_Ids = std::make_unique<O_Element::T_Element_Ids>();
      e.F_Ids->dict_id = in.text();
      e.F_Ids->form_param = in.text();
    }
    if (kind == kNum) {
      auto& n = static_cast<O_Num_Element&>(e);
      n.Size = in.get<int>();
      n.Dec = in.get<std::uint32_t>();
      n.Negative_Format = in.get<T_Negative_Num_Format>();
      n.F_Numeric_Format = in.get<T_Numeric_Format>();
    } else if (kind == kLine) {
      auto& l = static_cast<O_Line_Element&>(e);
      l.Line_Align = in.get<T_Line_Direction>();
      l.Line_Type = in.get<T_Line_Type>();
    } else if (kind == kPicture) {
      static_cast<O_Picture_Element&>(e).Bitmap = in.get<const platform::Bitmap*>();
    }
    // The plain pointer is noted before release gives the element to Element_List, and its place
    // in the vector is the number the rest of the record uses.
    elements.push_back(made.get());
    page.Element_List.Add_New(made.release());
  }
  auto element = [&](std::int32_t id) { return elements.at(static_cast<std::size_t>(id)); };
  if (const auto id = in.get<std::int32_t>(); id >= 0) page.Page_No_Element = element(id);
  const auto graphics = in.get<std::uint32_t>();
  for (std::uint32_t i = 0; i < graphics; ++i) page.F_Graphics_Element_List.Add_New(element(in.get<std::int32_t>()));
  std::vector<std::shared_ptr<O_Element_List>> lists(in.get<std::uint32_t>());
  for (auto& list : lists) {
    // Made as a list that only refers to elements, since the page's Element_List frees them.
    list = std::make_shared<O_Element_List>(false);
    const auto n = in.get<std::uint32_t>();
    for (std::uint32_t i = 0; i < n; ++i) list->Add_New(element(in.get<std::int32_t>()));
  }
  std::vector<O_Rep_Row_Info*> rows;
  const auto blocks = in.get<std::uint32_t>();
  for (std::uint32_t b = 0; b < blocks; ++b) {
    auto* block = new O_Rep_Rows_Block();
    // The block goes to the page, and each row to its block, as soon as it is made, before any
    // read that could throw.
    page.Blocks_Elemets.Add(block);
    block->max_lines = in.get<std::uint32_t>();
    block->F_Block_Parent = in.get<Element_Band_Hooks*>();
    block->Block_Rect = in.get<platform::Rect>();
    block->Block_Type = in.get<T_basic_Rep_Block_Type>();
    block->page_no = in.get<std::uint32_t>();
    const auto n = in.get<std::uint32_t>();
    for (std::uint32_t r = 0; r < n; ++r) {
      auto* row = new O_Rep_Row_Info();
      block->add(row);
      row->F_Parent_Rows = block;
      row->FFrom_Top = in.get<int>();
      row->FTo_Top = in.get<int>();
      row->Row_Top = in.get<int>();
      row->Row_Height = in.get<int>();
      row->Row_Type = in.get<T_basic_Rep_Table_Row_Type>();
      row->Active = in.get<T_Logic>();
      row->Hidden = in.get<T_Logic>();
      row->Color = in.get<T_Color>();
      row->Row_Mode = in.get<T_Control_Mode>();
      row->Top = in.get<int>();
      row->Height = in.get<int>();
      row->Row_Mark = in.text();
      row->Page_No = in.get<int>();
      // Rows that shared an element list before packing share one again, because they hold the
      // same list number.
      row->F_Elements = lists.at(static_cast<std::size_t>(in.get<std::int32_t>()));
      if (const int font = in.get<int>(); font >= 0) {
        row->Font = std::make_unique<t_font>();
        // A row owns its font, so it gets a copy and does not share the stored one as elements do.
        row->Font->assign(*f_fonts.at(static_cast<std::size_t>(font)));
      }
      // Collects rows across blocks in the order Record_Of numbered them: after a block of two
      // rows, the next block's first row is number 2.
      rows.push_back(row);
    }
  }
  for (std::size_t i = 0; i < elements.size(); ++i)
    if (element_rows[i] >= 0) elements[i]->Row_Info = rows.at(static_cast<std::size_t>(element_rows[i]));
  // The record's offset and size are kept, so packing the page again without a change writes
  // nothing.
  page.F_Packed = false;
}

}  // namespace zyl
