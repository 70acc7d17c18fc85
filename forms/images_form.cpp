/*
 * Shows the pictures and files kept with a record, lets the user edit them, and ties that work to
 * the form's save. The picture dialog edits one row and its result is taken only when F_data_ok is
 * set; the pictures form's own OK then copies the grid into f_accepted, the list a save writes. A
 * save stages the files, then writes the rows; the files are put in place after the commit and
 * discarded on a rollback. Line adapters at the end carry the form's calls here and to a single
 * picture control.
 */
#include "forms/images_form.h"

#include <algorithm>
#include <filesystem>

#include "controls/pictures.h"
#include "database/sessions.h"
#include "forms/form_props.h"
#include "foundation/basic_session.h"
#include "foundation/message_box.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/column_kinds.h"
#include "grids/custom_grid.h"
#include "grids/data_grid.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control.h"
#include "platform/ui/edits.h"
#include "platform/ui/graphics.h"
#include "platform/ui/misc_controls.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/printer.h"

namespace zyl {

namespace {

constexpr int kImages_Button_Height = 26;

// The position is left at 0, 0 because Lay_Out_Buttons places the button once its language and the
// window's size are known.
platform::PushButton* New_Button(platform::Form* form, const char* id) {
  auto* b = new platform::PushButton(form);
  b->set_name(id);
  b->set_parent(form);
  b->set_bounds(0, 0, 120, kImages_Button_Height);
  return b;
}

// Buttons in a row from the reading edge.
void Lay_Out_Buttons(const o_preForm& form, const std::vector<platform::PushButton*>& buttons, int top) {
  // Direction 0 reads from right to left. In a window 560 wide x then starts at 552: a button 150
  // wide gets left 402, and the next one ends at 394. From left to right the same two start at 8
  // and 166.
  const bool rtl = Lang_Direction(form.Language()) == 0;
  int x = rtl ? form.client_width() - 8 : 8;
  for (platform::PushButton* b : buttons) {
    // A hidden button takes no room, so the row closes up over it.
    if (!b->visible()) continue;
    b->set_top(top);
    b->set_left(rtl ? x - b->width() : x);
    x += rtl ? -(b->width() + 8) : b->width() + 8;
  }
}

platform::Bytes As_Bytes(const std::string& s) { return platform::Bytes(s.begin(), s.end()); }

// The picture fitted into the printable page, on a page of its own.
bool Print_Picture_Document(const std::string& bytes, const std::string& title) {
  platform::Bitmap bitmap;
  // Tested before the printer is touched, so bytes that are no picture start no print job, and the
  // scale below never divides by a zero width or height.
  if (!bitmap.load_from_bytes(As_Bytes(bytes)) || bitmap.empty()) return false;
  platform::Printer& printer = platform::Printer::current();
  printer.set_title(title);
  if (!printer.begin_doc()) return false;
  const platform::Rect page = printer.page_rect();
  // The smaller ratio keeps the proportions and fits both sides. A picture of 1000 by 500 on a
  // page of 2000 by 3000 gives 2 and 6, so it prints at 2000 by 1000; small pictures are enlarged
  // too. The 1.0 keeps the division from being done in integers.
  const double scale = std::min(1.0 * page.width() / bitmap.width(), 1.0 * page.height() / bitmap.height());
  const int w = static_cast<int>(bitmap.width() * scale), h = static_cast<int>(bitmap.height() * scale);
  printer.canvas().stretch_draw(platform::Rect{page.left, page.top, page.left + w, page.top + h}, bitmap);
  printer.end_doc();
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The picture dialog

TO_Dict_Image_Form::TO_Dict_Image_Form(platform::Component* owner) : o_preForm(owner) {
  set_name("Dict_Image_Form");
  auto* prop = new O_PREFrmProp(this);
  prop->Id("Dict_Image_Form");
  // The start gives the window the property component's caption.
  prop->Caption().Assign("الصورة", "Image");
  System_Form(LOGIC_TRUE);
  Title().Assign("الصورة", "Image");
  set_client_size(560, 470);
  auto* panel = new platform::CustomPanel(this);
  panel->set_name("IMAGE_PANEL");
  panel->set_parent(this);
  IMAGE_PANEL = panel;
  DICT_IMAGE = new platform::Image(this);
  DICT_IMAGE->set_name("DICT_IMAGE");
  DICT_IMAGE->set_parent(panel);
  DICT_IMAGE->set_proportional(true);
  DICT_IMAGE->set_center(true);
  DICT_IMAGE->set_stretch(true);
  FULL_FILE_NAME = new platform::Edit(this);
  FULL_FILE_NAME->set_name("FULL_FILE_NAME");
  FULL_FILE_NAME->set_parent(this);
  FULL_FILE_NAME->set_read_only(true);
  FILE_EXT_CTRL = new platform::Edit(this);
  FILE_EXT_CTRL->set_name("FILE_EXT_CTRL");
  FILE_EXT_CTRL->set_parent(this);
  FILE_EXT_CTRL->set_read_only(true);
  // The type box is read-only for the user; its text changes when contents are set or a file is
  // loaded, and the buttons follow it.
  FILE_EXT_CTRL->on_change = [this](platform::Component&) { File_Ext_Changed(); };
  for (platform::Label** label : {&f_file_label, &f_ext_label, &f_note_label}) {
    *label = new platform::Label(this);
    (*label)->set_parent(this);
  }
  IMAGE_NOTE = new platform::Memo(this);
  IMAGE_NOTE->set_name("IMAGE_NOTE");
  IMAGE_NOTE->set_parent(this);
  Load_Btn = New_Button(this, "Load_Btn");
  Load_Btn->set_width(150);
  Load_Btn->on_click = [this](platform::Component&) { Load_From_Disk(); };
  Scan_Btn = New_Button(this, "Scan_Btn");
  Scan_Btn->set_visible(false);
  Clear_Btn = New_Button(this, "Clear_Btn");
  Clear_Btn->on_click = [this](platform::Component&) { Clear_Image(); };
  Print_Btn = New_Button(this, "Print_Btn");
  Print_Btn->on_click = [this](platform::Component&) { Print_Image(); };
  OK_Btn = New_Button(this, "OK_Btn");
  OK_Btn->on_click = [this](platform::Component&) { OK_Click(); };
  Register_Controls();
  Take_Language();
  bounds_changed();
}

void TO_Dict_Image_Form::Take_Language() {
  const bool ar = Language() == T_Language::ARABIC;
  Load_Btn->set_text(ar ? "تحميل من القرص" : "Lo&ad From Disk");
  Clear_Btn->set_text(ar ? "&مسح" : "Clear&");
  Print_Btn->set_text(ar ? "&طباعة" : "&Print");
  OK_Btn->set_text(ar ? "م&وافق" : "&OK");
  f_file_label->set_text(ar ? "ملف التحميل" : "Loaded file name");
  f_ext_label->set_text(ar ? "إمتداد ملف" : "file Ext");
  f_note_label->set_text(ar ? "ملاحظات" : "Notes");
  // The reading direction depends on the language, so the controls are placed again after a
  // switch.
  bounds_changed();
}

void TO_Dict_Image_Form::bounds_changed() {
  o_preForm::bounds_changed();
  // OK_Btn is the last control the constructor makes. A size change that arrives before it exists,
  // as set_client_size can cause, would reach controls not yet created.
  if (!OK_Btn) return;
  // The buttons 65 pixels above the bottom, the picture panel down to 20 pixels above them.
  const int w = client_width(), bottom = client_height();
  const int buttons_top = bottom - 65;
  // At a width of 560 the field is 268 wide and starts at 8, or at 284 when reading from right to
  // left. The type box, 100 wide, fits on the other side either way.
  const int field_w = (w - 24) / 2;
  const bool rtl = Lang_Direction(Language()) == 0;
  // From the reading edge: the file name first, its type at the far side.
  const int name_x = rtl ? w - 8 - field_w : 8, ext_x = rtl ? 8 : w - 8 - 100;
  f_file_label->set_bounds(name_x, 8, field_w, 18);
  FULL_FILE_NAME->set_bounds(name_x, 26, field_w, 24);
  f_ext_label->set_bounds(ext_x, 8, 100, 18);
  FILE_EXT_CTRL->set_bounds(ext_x, 26, 100, 24);
  for (platform::Label* label : {f_file_label, f_ext_label, f_note_label})
    label->set_alignment(rtl ? platform::Alignment::taRightJustify : platform::Alignment::taLeftJustify);
  f_note_label->set_bounds(8, 56, w - 16, 18);
  IMAGE_NOTE->set_bounds(8, 74, w - 16, 50);
  // At a height of 470 the buttons start at 405 and the panel gets 405 - 20 - 132 = 253. In a very
  // low window the sum could turn negative, so 40 is the least.
  IMAGE_PANEL->set_bounds(8, 132, w - 16, std::max(40, buttons_top - 20 - 132));
  DICT_IMAGE->set_bounds(0, 0, IMAGE_PANEL->width(), IMAGE_PANEL->height());
  Lay_Out_Buttons(*this, {Load_Btn, Scan_Btn, Clear_Btn, Print_Btn, OK_Btn}, buttons_top);
}

void TO_Dict_Image_Form::Clear_Flags() {
  F_Image_Saved = LOGIC_FALSE;
  F_Image_Cleared = LOGIC_FALSE;
  F_data_ok = LOGIC_FALSE;
}

// The type is asked before the bytes are decoded. Contents that are no picture, or do not load as
// one, clear the image, so the previous picture never stays beside another file's name.
void TO_Dict_Image_Form::Show_Picture() {
  platform::Picture picture;
  if (Is_Picture_Type(f_file_stream.file_ext()) && picture.load_from_bytes(As_Bytes(f_file_stream.Bytes())))
    DICT_IMAGE->set_picture(picture);
  else
    DICT_IMAGE->set_picture(platform::Picture());
}

// Prepares the dialog for one row before it is shown. The answers of an earlier use are reset
// first, and the file name stays empty until a file is loaded, which is how Show_Data_Image tells
// new contents from the old.
void TO_Dict_Image_Form::Set_Contents(const std::string& bytes, const std::string& type, const std::string& note) {
  Clear_Flags();
  f_file_stream.Set_Bytes(bytes);
  f_file_stream.file_ext(type);
  FULL_FILE_NAME->set_text("");
  FILE_EXT_CTRL->set_text(type);
  IMAGE_NOTE->set_text(note);
  Show_Picture();
  // Called directly as well, so the buttons are right even when setting the text raised no change
  // event, for instance because the type was the same.
  File_Ext_Changed();
}

void TO_Dict_Image_Form::Load_From_Disk() {
  platform::FileDialogRequest request;
  request.title = Language() == T_Language::ARABIC ? "تحميل من القرص" : "Load From Disk";
  request.filter = Picture_File_Filter();
  request.initial_dir = get_session_path(session_id());
  std::string file;
  // Leaving the file dialog without a choice keeps the present contents and flags.
  if (!platform::Application::instance().modal_host().open_file(request, file) || file.empty()) return;
  if (!Load_File(file)) Execute_Error(Err_Attachment_Not_Opened);
}

// False means the file could not be read, and the caller shows that error. True also covers a file
// refused here for its size or its contents, because that message has already been shown and a
// second one would mislead.
bool TO_Dict_Image_Form::Load_File(const std::string& file) {
  // The size is asked before a byte is read: a file of hundreds of megabytes held in memory (and
  // again in the record's list and its blob) would take the process with it.
  std::error_code ec;
  // The overload with an error code does not throw; a file that is missing or out of reach comes
  // back through ec.
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) return false;
  if (const T_Result large = Check_Attachment_Size(session_id(), file, size); large != 0) {
    Execute_Error(large);
    return true;
  }
  T_Stream stream;
  if (!Load_Stream_From_File(file, stream)) return false;
  const std::string type = Attachment_Type(file);
  // A picture must be one: a file named ".jpg" that holds none is refused, the dialog as it was.
  if (Is_Picture_Type(type)) {
    platform::Picture picture;
    if (!picture.load_from_bytes(As_Bytes(stream.Bytes()))) {
      Execute_Error(Err_Invalid_Picture_Data);
      return true;
    }
  }
  // Nothing of the dialog changes before this point, so each refusal above leaves the former
  // contents, name and flags whole.
  f_file_stream.Set_Bytes(stream.Bytes());
  f_file_stream.file_ext(type);
  FULL_FILE_NAME->set_text(file);
  FILE_EXT_CTRL->set_text(type);
  Show_Picture();
  File_Ext_Changed();
  // Loading and clearing undo each other: the last of the two decides which flag OK_Click finds.
  F_Image_Saved = LOGIC_TRUE;
  F_Image_Cleared = LOGIC_FALSE;
  return true;
}

void TO_Dict_Image_Form::Clear_Image() {
  F_Image_Saved = LOGIC_FALSE;
  // Clearing is an answer in itself. With the note emptied as well, OK_Click would have nothing to
  // accept without this flag.
  F_Image_Cleared = LOGIC_TRUE;
  FULL_FILE_NAME->set_text("");
  IMAGE_NOTE->set_text("");
  f_file_stream.Clear();
  DICT_IMAGE->set_picture(platform::Picture());
}

void TO_Dict_Image_Form::Print_Image() {
  // With no picture to print, the printer dialog is not even opened.
  if (!Is_Picture_Type(f_file_stream.file_ext()) || f_file_stream.Size() == 0) return;
  platform::PrintDialogOptions options;
  if (!platform::Printer::execute_dialog(options)) return;
  Print_Picture_Document(f_file_stream.Bytes(), Title().Get(Language()));
}

void TO_Dict_Image_Form::File_Ext_Changed() {
  const std::string type = Trim_Text(FILE_EXT_CTRL->text());
  // An empty type counts as a picture, so a new row starts with both buttons enabled. A type that
  // is not a picture's disables them.
  const bool picture = type.empty() || Is_Picture_Type(type);
  Print_Btn->set_enabled(picture);
  Clear_Btn->set_enabled(picture);
}

void TO_Dict_Image_Form::OK_Click() {
  const std::string type = Trim_Text(FILE_EXT_CTRL->text());
  // A picture, or a row without a type, needs something done: a file loaded, the picture cleared,
  // or a note. A file of another type passes with a file name or with contents, so one already
  // stored can be confirmed as it is. Otherwise the click does nothing and the dialog stays open.
  bool ok;
  if (type.empty() || Is_Picture_Type(type))
    ok = F_Image_Saved == LOGIC_TRUE || F_Image_Cleared == LOGIC_TRUE || !Trim_Text(IMAGE_NOTE->text()).empty();
  else
    ok = !Trim_Text(FULL_FILE_NAME->text()).empty() || f_file_stream.Size() > 0;
  if (!ok) return;
  // The caller looks at this flag and not at the modal result, so it has to be set before the
  // window goes.
  F_data_ok = LOGIC_TRUE;
  set_modal_result(1);
  // A modal window ends through its result; one shown in any other way has to be closed here.
  if (!modal()) close();
}

// ---------------------------------------------------------------------------------------------
// The pictures form

namespace {

// The grid's rows are the form's own: it writes them with the record.
class O_Images_Grid : public O_Grid {
 public:
  explicit O_Images_Grid(platform::Component* owner) : O_Grid(owner) {}
};

// Adds a column with its place, width, captions and starting mode. With two_values the column
// keeps an Arabic and a Latin text per row, as the description and the note do; otherwise both
// languages share one value.
O_Column* Add_Col(O_Custom_Grid& grid, const char* id, T_Control_Type kind, int order, int width, const char* arabic,
                  const char* latin, T_Control_Mode mode, bool two_values = false) {
  O_Column* col = grid.Add_column(id, kind);
  col->Order(order);
  col->Col_Width(width);
  col->Caption().Assign(arabic, latin);
  col->Start_Mode(mode);
  col->Single_Value(two_values ? LOGIC_FALSE : LOGIC_TRUE);
  col->Init_Mode();
  return col;
}

}  // namespace

TO_Images_data::TO_Images_data(platform::Component* owner) : o_preForm(owner) {
  set_name("Images_data");
  auto* prop = new O_PREFrmProp(this);
  prop->Id("Images_data");
  // The save comes after the user has closed this window and reads f_accepted from it, so closing
  // must not release the form.
  prop->release_On_Close = false;
  prop->Caption().Assign("الصور والملفات", "Images");
  System_Form(LOGIC_TRUE);
  Title().Assign("الصور والملفات", "Images");
  constexpr int kWidth = 760;
  IMAGES_GRID = new O_Images_Grid(this);
  IMAGES_GRID->set_name("IMAGES_GRID");
  IMAGES_GRID->ID("IMAGES_GRID");
  IMAGES_GRID->set_parent(this);
  IMAGES_GRID->set_bounds(8, 8, kWidth - 16, 300);
  IMAGES_GRID->Append = LOGIC_TRUE;
  using M = T_Control_Mode;
  Add_Col(*IMAGES_GRID, "IMAGE_DESCR", T_Control_Type::IS_TEXT_EDIT, 1, 180, "وصف الصورة", "Image Descr.",
          M::CONTROL_IS_EDITED, true)
      ->SizeInChar(100);
  Add_Col(*IMAGES_GRID, "COUNTER", T_Control_Type::IS_TEXT_EDIT, 2, 45, "م", "No.", M::CONTROL_IS_DISPLAYED_NON_STOP);
  // The cast is unchecked: it holds only while the control type passed here creates a button
  // column. The same goes for the image column and the second button below.
  auto* process = static_cast<O_Btn_Column*>(Add_Col(*IMAGES_GRID, "IMAGE_BTN", T_Control_Type::IS_BTN_COLUMN, 3, 70,
                                                     "تشغيل", "Process", M::CONTROL_IS_EDITED));
  process->OnClick = [this](O_Column&, int row) { Show_Data_Image(row); };
  Add_Col(*IMAGES_GRID, "IMAGE_NOTE", T_Control_Type::IS_MEMO_COLUMN, 4, 160, "ملاحظات", "Notes",
          M::CONTROL_IS_EDITED, true);
  auto* image = static_cast<O_Image_Column*>(Add_Col(*IMAGES_GRID, "IMAGE_COL", T_Control_Type::IS_IMAGE_COLUMN, 5,
                                                     90, "الصورة", "Image", M::CONTROL_IS_DISPLAYED_NON_STOP));
  image->Stretch = true;
  Add_Col(*IMAGES_GRID, "IMAGE_TYPE", T_Control_Type::IS_TEXT_EDIT, 6, 70, "نوع الملف", "File Type",
          M::CONTROL_IS_DISPLAYED_NON_STOP);
  Add_Col(*IMAGES_GRID, "ORG_FILE_NAME", T_Control_Type::IS_TEXT_EDIT, 7, 100, "إسم الملف الأصلي", "Org File name",
          M::CONTROL_IS_ALWAYS_HIDDEN);
  auto* view = static_cast<O_Btn_Column*>(Add_Col(*IMAGES_GRID, "VIEW_BTN", T_Control_Type::IS_BTN_COLUMN, 8, 80,
                                                  "عرض الملف", "View File", M::CONTROL_IS_EDITED));
  view->OnClick = [this](O_Column&, int row) { View_File(row); };
  IMAGES_GRID->Adjust_Grid();
  IMAGES_GRID->Height_In_Rows(6);
  // Read only after Adjust_Grid and Height_In_Rows, since six rows can give another height than
  // the 300 set above. Take_Language works out the same position again.
  const int buttons_top = IMAGES_GRID->top() + IMAGES_GRID->height() + 8;
  f_ok = New_Button(this, "OK_Btn");
  f_ok->on_click = [this](platform::Component&) { Process(); };
  f_print = New_Button(this, "Print_Btn");
  f_print->on_click = [this](platform::Component&) { Print_Images(); };
  f_close = New_Button(this, "Close_Btn");
  // Close accepts nothing: F_data_ok and f_accepted stay as they were, and the edits remain in the
  // grid until it is filled again, as Discard_Changes does.
  f_close->set_modal_result(2);
  f_close->on_click = [this](platform::Component&) {
    if (!modal()) close();
  };
  set_client_size(kWidth, buttons_top + kImages_Button_Height + 8);
  Register_Controls();
  Take_Language();
}

void TO_Images_data::Take_Language() {
  const bool ar = Language() == T_Language::ARABIC;
  f_ok->set_text(ar ? "م&وافق" : "&OK");
  f_print->set_text(ar ? "&طباعة" : "&Print");
  f_close->set_text(ar ? "إ&غلاق" : "&Close");
  // Placed again because the row of buttons starts from the other side when the reading direction
  // changes.
  Lay_Out_Buttons(*this, {f_ok, f_print, f_close}, IMAGES_GRID->top() + IMAGES_GRID->height() + 8);
  IMAGES_GRID->Language(Language());
}

void TO_Images_data::Clear_Flags() {
  F_data_ok = LOGIC_FALSE;
  // With this false Save_Image_Grid writes nothing, so it must be cleared only when no accepted
  // edit is waiting.
  f_changed = false;
}

void TO_Images_data::Set_Row(int row, const T_Record_Image& image) {
  O_Custom_Grid& g = *IMAGES_GRID;
  O_Column* descr = g.get_column_by_id("IMAGE_DESCR");
  descr->Get_Cell_Value(T_Language::ARABIC, row).AsText(image.AName);
  descr->Get_Cell_Value(T_Language::LATIN, row).AsText(image.LName);
  O_Column* note = g.get_column_by_id("IMAGE_NOTE");
  note->Get_Cell_Value(T_Language::ARABIC, row).AsText(image.ANote);
  note->Get_Cell_Value(T_Language::LATIN, row).AsText(image.LNote);
  // The number shown is the row's position, not the counter the picture was read with, so a
  // refilled grid counts from 1 without gaps.
  g.astext("COUNTER", row, std::to_string(row));
  g.astext("IMAGE_TYPE", row, image.Type);
  g.astext("ORG_FILE_NAME", row, image.Org_File_Name);
  g.astext("IMAGE_BTN", row, Language() == T_Language::ARABIC ? "تشغيل" : "Process");
  g.astext("VIEW_BTN", row, Language() == T_Language::ARABIC ? "عرض الملف" : "View File");
  T_Stream stream;
  stream.Set_Bytes(image.Bytes);
  stream.file_ext(image.Type);
  g.get_column_by_id("IMAGE_COL")->Get_Cell_Val(row).Asstream(&stream);
  // The texts just set become the old values too, so filling a row does not look like typing in
  // it.
  for (O_Column* col : {descr, note}) col->assign_Old_Value_Cell(row);
}

// The way back from Set_Row. Names are trimmed, notes are kept as typed, and the type goes through
// Attachment_Type so that the cell's text and a file's name give the same form.
T_Record_Image TO_Images_data::Row_Image(int row) const {
  O_Custom_Grid& g = *IMAGES_GRID;
  T_Record_Image image;
  O_Column* descr = g.get_column_by_id("IMAGE_DESCR");
  image.AName = Trim_Text(descr->Get_Cell_Value(T_Language::ARABIC, row).AsText());
  image.LName = Trim_Text(descr->Get_Cell_Value(T_Language::LATIN, row).AsText());
  O_Column* note = g.get_column_by_id("IMAGE_NOTE");
  image.ANote = note->Get_Cell_Value(T_Language::ARABIC, row).AsText();
  image.LNote = note->Get_Cell_Value(T_Language::LATIN, row).AsText();
  image.Type = Attachment_Type(g.astext("IMAGE_TYPE", row));
  image.Org_File_Name = g.astext("ORG_FILE_NAME", row);
  // A cell may have no stream; the contents then stay empty.
  if (T_Stream* stream = g.get_column_by_id("IMAGE_COL")->Get_Cell_Val(row).Asstream()) image.Bytes = stream->Bytes();
  // The row number becomes the counter. When Grid_Images drops a blank row 2, the pictures around
  // it keep 1 and 3.
  image.Counter = row;
  return image;
}

std::vector<T_Record_Image> TO_Images_data::Grid_Images() const {
  std::vector<T_Record_Image> images;
  for (int row = 1; row <= IMAGES_GRID->Row_Count(); ++row) {
    T_Record_Image image = Row_Image(row);
    // A row with nothing in it is no file.
    if (image.Bytes.empty() && image.AName.empty() && image.LName.empty() && Trim_Text(image.ANote).empty() &&
        Trim_Text(image.LNote).empty())
      continue;
    images.push_back(std::move(image));
  }
  return images;
}

// Replaces the rows by the list given, in its order. Edits that are in the grid but not in that
// list are lost, which is what Discard_Changes relies on.
void TO_Images_data::Fill_Grid(const std::vector<T_Record_Image>& images) {
  IMAGES_GRID->Init_Data();
  for (const T_Record_Image& image : images) {
    // An emptied grid can still hold a blank row, and the first picture takes it. Two pictures
    // then fill rows 1 and 2, and the free row is 3; adding a row each time would leave a blank
    // one on top.
    int row = IMAGES_GRID->Row_Count();
    if (row == 0 || IMAGES_GRID->Empty_Row(row) != LOGIC_TRUE) row = IMAGES_GRID->Add_Empty_Row();
    Set_Row(row, image);
  }
  // One free row at the end for the next file: the row the emptied grid keeps when there is no file.
  const int last = IMAGES_GRID->Get_New_Row();
  IMAGES_GRID->astext("COUNTER", last, std::to_string(last));
  IMAGES_GRID->astext("IMAGE_BTN", last, Language() == T_Language::ARABIC ? "تشغيل" : "Process");
  IMAGES_GRID->astext("VIEW_BTN", last, Language() == T_Language::ARABIC ? "عرض الملف" : "View File");
  IMAGES_GRID->repaint();
}

// Reads the record's files into f_accepted and the grid. Flags and list are emptied first, so a
// failed read cannot leave the previous record's pictures to be shown or saved under this key.
T_Result TO_Images_data::Load_Images_From_Disk() {
  Clear_Flags();
  f_accepted.clear();
  // Without a dictionary or a key there is no record to read: the grid shows its free row, and
  // that is no error.
  if (F_Dict_Id.empty() || Trim_Text(F_Key_Value).empty()) {
    Fill_Grid({});
    return 0;
  }
  const T_Result r = Read_Record_Images(session_id(), F_Dict_Id, F_Key_Value, f_accepted);
  // Filled even when the read failed, with whatever it delivered; the caller gets the answer.
  Fill_Grid(f_accepted);
  return r;
}

T_Result TO_Images_data::Save_Image_Grid() {
  // Files staged by an earlier save that was never completed are dropped before new ones are
  // staged.
  f_staged.Discard();
  // Nothing is written unless the user accepted changes, and the record must have its key by now.
  if (!f_changed || F_Dict_Id.empty() || Trim_Text(F_Key_Value).empty()) return 0;
  // The files first: a folder that cannot be written refuses the save, with no row left without its
  // contents; they take their names only once the rows committed.
  if (const T_Result r = Stage_Record_Image_Files(session_id(), F_Dict_Id, F_Key_Value, f_accepted, f_staged); r != 0)
    return r;
  return Write_Record_Images(session_id(), F_Module_Id, F_Dict_Id, F_Key_Value, f_accepted);
}

T_Result TO_Images_data::Images_Committed() {
  if (!f_changed) return 0;
  // Cleared before the files are put in place: the rows are committed by now, so even if a file
  // fails, the next save must not write them again. It also makes a second call do nothing.
  f_changed = false;
  return f_staged.Put_In_Place(session_id());
}

// f_changed stays set, so the next save stages and writes the accepted pictures again.
void TO_Images_data::Images_Rolled_Back() { f_staged.Discard(); }

T_Logic TO_Images_data::Show_Data_Image(int row) {
  if (row < 1 || row > IMAGES_GRID->Row_Count()) return LOGIC_FALSE;
  // The dialog works on a copy of the row; leaving it without OK changes nothing in the grid.
  T_Record_Image image = Row_Image(row);
  TO_Dict_Image_Form dialog(nullptr);
  dialog.form_data().session_id = session_id();
  dialog.Complete_Creation();
  dialog.Language(Language());
  const bool ar = Language() == T_Language::ARABIC;
  // Only the note of the current language is shown and taken back; the other language's note
  // passes through unchanged.
  dialog.Set_Contents(image.Bytes, image.Type, ar ? image.ANote : image.LNote);
  dialog.show_modal();
  if (dialog.F_data_ok != LOGIC_TRUE) return LOGIC_FALSE;
  image.Type = Attachment_Type(dialog.FILE_EXT_CTRL->text());
  image.Bytes = dialog.f_file_stream.Bytes();
  // An empty name means that no file was loaded in the dialog, and the row keeps the original name
  // it had.
  if (!Trim_Text(dialog.FULL_FILE_NAME->text()).empty()) image.Org_File_Name = dialog.FULL_FILE_NAME->text();
  (ar ? image.ANote : image.LNote) = dialog.IMAGE_NOTE->text();
  // A new row takes the file's name as its description.
  if (image.AName.empty() && image.LName.empty() && !image.Org_File_Name.empty())
    image.AName = image.LName = std::filesystem::path(image.Org_File_Name).filename().string();
  Set_Row(row, image);
  // The row counts as changed (the old values of its cells are no longer those shown).
  IMAGES_GRID->get_column_by_id("IMAGE_DESCR")->Clear_Old_Value_Cell(row);
  // The last row is the free one. Once it is used, the grid is rebuilt from its filled rows, which
  // closes gaps and adds a new free row: after row 3 is filled, row 4 is free.
  if (row == IMAGES_GRID->Row_Count()) Fill_Grid(Grid_Images());
  IMAGES_GRID->repaint();
  return LOGIC_TRUE;
}

// A row out of range or without contents answers -1 with no message. Otherwise the answer is that
// of Open_Attachment, after a message when it is not 0; a missing program has its own, as the user
// can act on it.
T_Result TO_Images_data::View_File(int row) {
  if (row < 1 || row > IMAGES_GRID->Row_Count()) return -1;
  const T_Record_Image image = Row_Image(row);
  if (image.Bytes.empty()) return -1;
  const T_Result r = Open_Attachment(session_id(), image.Bytes, image.Type);
  if (r == Err_Attachment_No_Program)
    Show_Msg(Language(), "لا يوجد برنامج مثبت على هذا الجهاز لفتح الملفات من النوع " + image.Type,
             "No program to open files of type " + image.Type + " is installed on this computer");
  else if (r != 0)
    Show_Msg(Language(), "لا يمكن فتح ملف من النوع " + image.Type, "A file of type " + image.Type + " can not be opened");
  return r;
}

void TO_Images_data::Print_Images() {
  // The printer is chosen once for the whole run, then each picture goes out as a document of its
  // own.
  platform::PrintDialogOptions options;
  if (!platform::Printer::execute_dialog(options)) return;
  // Taken from the grid and not from f_accepted, so edits not yet accepted are printed too. Other
  // files are passed over, and a picture that fails does not stop the rest.
  for (const T_Record_Image& image : Grid_Images())
    if (Is_Picture_Type(image.Type) && !image.Bytes.empty())
      Print_Picture_Document(image.Bytes, Language() == T_Language::ARABIC ? image.AName : image.LName);
}

void TO_Images_data::Load_Image_From_Disk2Ctrl() {
  // The control may not be set or may be gone already; then there is nothing to show.
  O_Image* ctrl = f_image_ctrl.get();
  if (!ctrl) return;
  T_Picture picture;
  // Looks at the accepted list, so the control shows what will be saved and not an edit still open
  // in the grid.
  if (First_Record_Picture(f_accepted, picture))
    ctrl->Picture(picture);
  else
    ctrl->Clear();
}

void TO_Images_data::Process() {
  // The list must be taken before Load_Image_From_Disk2Ctrl, which reads it. From here on the
  // form's next save writes these pictures, although nothing is stored yet.
  f_accepted = Grid_Images();
  f_changed = true;
  F_data_ok = LOGIC_TRUE;
  Load_Image_From_Disk2Ctrl();
  set_modal_result(1);
  if (!modal()) close();
}

// Goes back to the last accepted list, not to the stored one: f_changed is left alone, so changes
// accepted earlier are still saved.
void TO_Images_data::Discard_Changes() { Fill_Grid(f_accepted); }

void TO_Images_data::Forget_Record() {
  // Without a key Save_Image_Grid returns at once, so nothing can be written until the form has a
  // record again.
  F_Key_Value.clear();
  f_accepted.clear();
  Clear_Flags();
  IMAGES_GRID->Init_Data();
}

namespace {

// Hands the form's save, commit and rollback on to the pictures form. The reference is asked again
// at each call, and when the window is gone the call does nothing and a save answers 0.
class O_Record_Images_Lines : public I_Form_Lines {
 public:
  explicit O_Record_Images_Lines(platform::ComponentRef<TO_Images_data> form) : f_form(std::move(form)) {}
  std::string Lines_Name() const override { return "IMAGES_GRID"; }
  // Always 0, so pictures alone never count as filled lines of the record.
  int Filled_Lines() const override { return 0; }
  T_Result Save_Lines(std::string_view, std::string_view, const O_Flds&) override {
    TO_Images_data* form = f_form.get();
    return form ? form->Save_Image_Grid() : 0;
  }
  T_Result Retrieve_Lines(std::string_view, const O_Flds&) override {
    // Only drops the previous record's pictures; reading the new ones is left to
    // Load_Images_From_Disk.
    Clear_Lines();
    return 0;
  }
  T_Result Delete_Lines(std::string_view, const O_Flds&) override { return 0; }
  void Clear_Lines() override {
    if (TO_Images_data* form = f_form.get()) form->Forget_Record();
  }
  void Lines_Committed() override {
    TO_Images_data* form = f_form.get();
    if (!form) return;
    // The rows are stored; a file that could not be put in place is said at once.
    if (const T_Result r = form->Images_Committed(); r != 0) form->Execute_Error(r);
  }
  void Lines_Rolled_Back() override {
    if (TO_Images_data* form = f_form.get()) form->Images_Rolled_Back();
  }

 private:
  platform::ComponentRef<TO_Images_data> f_form;
};

}  // namespace

std::unique_ptr<I_Form_Lines> Make_Record_Images_Lines(platform::ComponentRef<TO_Images_data> form) {
  return std::make_unique<O_Record_Images_Lines>(std::move(form));
}

namespace {

// Shows the record's first picture in a control and stores nothing, so saving and deleting just
// answer 0.
class O_Record_Picture_Lines : public I_Form_Lines {
 public:
  O_Record_Picture_Lines(platform::ComponentRef<O_Image> ctrl, T_Record_Of_Form record)
      : f_ctrl(std::move(ctrl)), f_record(std::move(record)) {}
  std::string Lines_Name() const override { return "RECORD_PICTURE"; }
  int Filled_Lines() const override { return 0; }
  T_Result Save_Lines(std::string_view, std::string_view, const O_Flds&) override { return 0; }
  T_Result Retrieve_Lines(std::string_view session_id, const O_Flds&) override {
    O_Image* ctrl = f_ctrl.get();
    if (!ctrl) return 0;
    std::string dict, key;
    T_Picture picture;
    // A picture that cannot be read shows none; the record itself loads all the same.
    if (f_record && f_record(dict, key) && Load_First_Record_Picture(session_id, dict, key, picture))
      ctrl->Picture(picture);
    else
      ctrl->Clear();
    return 0;
  }
  T_Result Delete_Lines(std::string_view, const O_Flds&) override { return 0; }
  void Clear_Lines() override {
    if (O_Image* ctrl = f_ctrl.get()) ctrl->Clear();
  }

 private:
  platform::ComponentRef<O_Image> f_ctrl;
  T_Record_Of_Form f_record;
};

}  // namespace

// The caller owns the result. The record function is kept as long as the adapter lives, so
// whatever it refers to must live as long.
std::unique_ptr<I_Form_Lines> Make_Record_Picture_Lines(platform::ComponentRef<O_Image> ctrl, T_Record_Of_Form record) {
  return std::make_unique<O_Record_Picture_Lines>(std::move(ctrl), std::move(record));
}

}  // namespace zyl
