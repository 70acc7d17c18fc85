// The user's road with a record's pictures and files: on a stored document the user clicks the
// toolbar's image button, presses the row's "Process" button, loads a picture from disk in the picture
// dialog and confirms it, does the same with a PDF on the next row, and accepts the list with OK.
// Nothing is written until the record is saved; the record's save writes the rows (a vetoed save
// writes none), closing the list without OK puts the accepted list back, "View File" opens the PDF
// through the desktop's opener from a private copy (a program file is never opened), and deleting the
// record deletes its rows. With the images kept as files, each key has files of its own: "A/1" and
// "A_1" never share one, and a vetoed save writes no file.

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "data_form_fixture.h"
#include "controls/pictures.h"
#include "forms/images_form.h"
#include "forms/record_images.h"
#include "foundation/session_temp.h"
#include "foundation/sys_params.h"
#include "grids/column.h"
#include "grids/column_kinds.h"
#include "grids/custom_grid.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/graphics.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

namespace fs = std::filesystem;

std::string Read_File(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class Record_Images_Test : public Data_Form_Test {
 protected:
  void SetUp() override {
    Data_Form_Test::SetUp();
    if (IsSkipped()) return;
    as_files_ = Main_Sys_Params().Images_to_Files();
    Main_Sys_Params().Images_to_Files(LOGIC_FALSE);
    // A folder of this test's own: the fixture's tests run in parallel shards, and a folder shared by
    // engine would be emptied by one test's start under another's feet (its opener, its files).
    std::string test_name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& ch : test_name)
      if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    dir_ = Output_Dir() / ("record_images_" + std::string(maria() ? "maria_" : "sqlite_") + test_name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The image files go under it too: their default folder is the program's, shared by the shards.
    images_path_ = Main_Sys_Params().Images_Path();
    Main_Sys_Params().Images_Path((dir_ / "images").string() + "/");
    // A small picture and a PDF on the user's disk.
    platform::Bitmap bitmap(60, 40);
    bitmap.canvas().brush().color = 0x3060C0;
    bitmap.canvas().fill_rect(platform::Rect{0, 0, 60, 40});
    ASSERT_TRUE(bitmap.save_to_file((dir_ / "photo.png").string()));
    png_ = Read_File(dir_ / "photo.png");
    pdf_ = "%PDF-1.4\n% an invoice\n%%EOF\n";
    std::ofstream(dir_ / "invoice.pdf", std::ios::binary) << pdf_;
    // The host takes the first script of a name: one each, which runs what the test sets now.
    host.on_form("Images_data", [this](platform::Form& form) { return list_script_(dynamic_cast<TO_Images_data&>(form)); });
    host.on_form("Dict_Image_Form",
                 [this](platform::Form& form) { return dialog_script_(dynamic_cast<TO_Dict_Image_Form&>(form)); });
  }
  void TearDown() override {
    Main_Sys_Params().Images_to_Files(as_files_);
    Main_Sys_Params().Images_Path(images_path_);
    Data_Form_Test::TearDown();
  }
  // The stored rows of the document: "type:latin name" in counter order.
  std::vector<std::string> Rows(const std::string& doc, std::vector<std::string>* blobs = nullptr) {
    std::vector<T_Record_Image> images;
    EXPECT_EQ(Read_Record_Images(session_id(), "ZT_DOC", doc, images), 0);
    std::vector<std::string> rows;
    for (const T_Record_Image& image : images) {
      rows.push_back(image.Type + ":" + image.LName);
      if (blobs) blobs->push_back(image.Bytes);
    }
    return rows;
  }
  // A click on the row's button cell of the column, as the user does.
  static void Click_Row_Button(O_Custom_Grid& grid, const char* col_id, int row) {
    O_Column* col = grid.get_column_by_id(col_id);
    const platform::Rect h = grid.Header_Rect(*col);
    platform::simulate_click(grid, (h.left + h.right) / 2, grid.Get_data_Cell_Top(*col, row) + 4);
  }
  static platform::PushButton& Button(platform::Form& form, const char* name) {
    return *dynamic_cast<platform::PushButton*>(form.find_component(name));
  }
  void Save_Png(platform::Form& form, const std::string& name) {
    form.show();
    platform::Application::instance().process_messages();
    platform::Bitmap png;
    ASSERT_TRUE(platform::render_control(form, png));
    png.save_to_file((Output_Dir() / (name + "_" + (maria() ? "maria" : "sqlite") + ".png")).string());
  }
  // The picture dialog's script: the file loaded through "Load From Disk" and confirmed.
  void Load_In_Dialog(const fs::path& file, const std::string& note = "") {
    dialog_script_ = [this, file, note](TO_Dict_Image_Form& dialog) {
      host.answer_file(file.string());
      platform::simulate_click(Button(dialog, "Load_Btn"));
      if (!note.empty()) dialog.IMAGE_NOTE->set_text(note);
      dialog_print_enabled_ = dialog.Print_Btn->enabled();
      dialog_clear_enabled_ = dialog.Clear_Btn->enabled();
      Save_Png(dialog, "forms_image_dialog_" + Attachment_Type(file.string()) +
                           (dialog.Language() == T_Language::ARABIC ? "_ar" : "_en"));
      platform::simulate_click(Button(dialog, "OK_Btn"));
      return dialog.modal_result();
    };
  }
  // Opens the list through the toolbar and runs `script` on it; the script's answer closes it.
  void With_List(Doc_Form* f, const std::function<int(TO_Images_data&)>& script) {
    list_script_ = script;
    platform::simulate_click(*f->Panel()->Button("SYS_BTN_IMAGE"));
  }
  // Every row of the list as it shows: "number|description|process button".
  static std::vector<std::string> Shown_Rows(TO_Images_data& list) {
    O_Custom_Grid& g = *list.IMAGES_GRID;
    std::vector<std::string> rows;
    for (int r = 1; r <= g.Row_Count(); ++r)
      rows.push_back(Trim_Text(g.Cell_Display_Text(*g.get_column_by_id("COUNTER"), r)) + "|" +
                     Trim_Text(g.Cell_Display_Text(*g.get_column_by_id("IMAGE_DESCR"), r)) + "|" +
                     Trim_Text(g.Cell_Display_Text(*g.get_column_by_id("IMAGE_BTN"), r)));
    return rows;
  }
  // The document saved with one line and loaded again, as the user has it on the screen.
  void Store_Doc(Doc_Form* f, const char* name) {
    f->show();
    f->Header(name, "1001");
    f->lines->Add_Line("1001", 5);
    ASSERT_EQ(f->Do_Save(), 0);
    ASSERT_EQ(Load_Doc(f), 0);
  }
  // A picture on row 1 and a PDF on row 2, accepted with OK.
  void Attach_Two(Doc_Form* f) {
    With_List(f, [&](TO_Images_data& list) {
      list.show();
      EXPECT_EQ(Shown_Rows(list), std::vector<std::string>{"1||Process"}) << "a record without files: one free row";
      Load_In_Dialog(dir_ / "photo.png", "front");
      Click_Row_Button(*list.IMAGES_GRID, "IMAGE_BTN", 1);
      EXPECT_TRUE(dialog_print_enabled_) << "a picture prints";
      Load_In_Dialog(dir_ / "invoice.pdf");
      Click_Row_Button(*list.IMAGES_GRID, "IMAGE_BTN", 2);
      EXPECT_FALSE(dialog_print_enabled_) << "a PDF is no picture to print";
      EXPECT_FALSE(dialog_clear_enabled_);
      Save_Png(list, std::string("forms_images_list") + (list.Language() == T_Language::ARABIC ? "_ar" : "_en"));
      platform::simulate_click(Button(list, "OK_Btn"));
      return list.modal_result();
    });
  }

  T_Logic as_files_ = LOGIC_FALSE;
  std::string images_path_;
  fs::path dir_;
  std::string png_, pdf_;
  bool dialog_print_enabled_ = false, dialog_clear_enabled_ = false;
  std::function<int(TO_Images_data&)> list_script_;
  std::function<int(TO_Dict_Image_Form&)> dialog_script_;
};

TEST_P(Record_Images_Test, FilesAttachedThroughTheToolbarAreSavedWithTheRecordAndDeletedWithIt) {
  Doc_Form* f = New_Doc_Form();
  f->show();
  // No key yet: nothing opens.
  shown.clear();
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_IMAGE"));
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("-1174"), std::string::npos) << shown.back();
  EXPECT_EQ(f->Images_Form(), nullptr);
  f->Header("Pictured", "1001");
  f->lines->Add_Line("1001", 5);
  ASSERT_EQ(f->Do_Save(), 0);
  ASSERT_EQ(Load_Doc(f), 0);

  Attach_Two(f);
  EXPECT_TRUE(Rows("000001").empty()) << "nothing written before the record's save";
  bool veto = true;
  f->F_ASv_Ev = [&](platform::Component*, T_Logic& ok) {
    if (veto) ok = LOGIC_FALSE;
  };
  f->Ctrl("ANAME")->AsText("Pictured again");
  EXPECT_EQ(f->Do_Save(), OP_VETOED);
  EXPECT_TRUE(Rows("000001").empty()) << "a vetoed save writes none of the list";
  veto = false;
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  std::vector<std::string> blobs;
  EXPECT_EQ(Rows("000001", &blobs), (std::vector<std::string>{"PNG:photo.png", "PDF:invoice.pdf"}));
  ASSERT_EQ(blobs.size(), 2u);
  EXPECT_EQ(blobs[0], png_) << "the picture's own bytes";
  EXPECT_EQ(blobs[1], pdf_);

  // Again, in Arabic: the stored list shows; a third file added but the list closed without OK.
  ASSERT_EQ(Load_Doc(f), 0);
  f->Language(T_Language::ARABIC);
  int rows_shown = 0;
  std::string note;
  With_List(f, [&](TO_Images_data& list) {
    rows_shown = static_cast<int>(list.Grid_Images().size());
    EXPECT_EQ(Shown_Rows(list),
              (std::vector<std::string>{"1|photo.png|تشغيل", "2|invoice.pdf|تشغيل", "3||تشغيل"}));
    note = list.IMAGES_GRID->get_column_by_id("IMAGE_NOTE")->Get_Cell_Value(T_Language::LATIN, 1).AsText();
    Load_In_Dialog(dir_ / "photo.png");
    Click_Row_Button(*list.IMAGES_GRID, "IMAGE_BTN", 3);
    EXPECT_EQ(list.Grid_Images().size(), 3u);
    Save_Png(list, "forms_images_list_ar");
    platform::simulate_click(Button(list, "Close_Btn"));
    return 2;
  });
  EXPECT_EQ(rows_shown, 2);
  EXPECT_EQ(note, "front") << "the note typed in English";
  EXPECT_EQ(f->Images_Form()->Grid_Images().size(), 2u) << "closed without OK: the accepted list again";
  f->Ctrl("ANAME")->AsText("Pictured thrice");
  ASSERT_EQ(f->Do_Save(), 0);
  EXPECT_EQ(Rows("000001").size(), 2u);

  // The record deleted: its rows with it.
  ASSERT_EQ(Load_Doc(f), 0);
  ASSERT_EQ(f->Do_Delete(), 0) << (shown.empty() ? "" : shown.back());
  EXPECT_TRUE(Rows("000001").empty());
}

// "Load From Disk" starts on the entry that lists every kind of picture the dialog shows: each such
// file on the user's disk, named in lower case as pictures usually are, loads and shows, and the
// entry the file dialog opens on names its extension (so it is listed: the dialog's patterns match
// in any case).
TEST_P(Record_Images_Test, LoadFromDiskStartsOnEveryKindOfPictureTheDialogShows) {
  Doc_Form* f = New_Doc_Form();
  ASSERT_NO_FATAL_FAILURE(Store_Doc(f, "Pictured"));
  platform::Bitmap bitmap(24, 16);
  bitmap.canvas().brush().color = 0x20A040;
  bitmap.canvas().fill_rect(platform::Rect{0, 0, 24, 16});
  for (const char* ext : {"jpg", "jpeg", "bmp", "ico"})
    ASSERT_TRUE(bitmap.save_to_file((dir_ / (std::string("photo.") + ext)).string())) << ext;
  // A one-pixel GIF (Qt reads GIF but does not write it).
  const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xFF,
                               0xFF, 0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2C,
                               0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
  std::ofstream(dir_ / "photo.gif", std::ios::binary).write(reinterpret_cast<const char*>(gif), sizeof gif);
  for (const char* ext : {"png", "jpg", "jpeg", "bmp", "gif", "ico"}) {
    SCOPED_TRACE(ext);
    bool shown_picture = false;
    std::string type;
    dialog_script_ = [&](TO_Dict_Image_Form& dialog) {
      host.answer_file((dir_ / (std::string("photo.") + ext)).string());
      platform::simulate_click(Button(dialog, "Load_Btn"));
      shown_picture = !dialog.DICT_IMAGE->picture().empty();
      type = dialog.FILE_EXT_CTRL->text();
      return 0;
    };
    host.file_requests.clear();
    With_List(f, [&](TO_Images_data& list) {
      Click_Row_Button(*list.IMAGES_GRID, "IMAGE_BTN", 1);
      return 2;
    });
    EXPECT_TRUE(shown_picture);
    EXPECT_EQ(type, Upper_Text(ext));
    ASSERT_EQ(host.file_requests.size(), 1u);
    // The entry the dialog opens on, as the file dialog shows it: "<names> (<patterns>)".
    const std::string shown = platform::file_dialog_filter(host.file_requests[0].filter);
    const std::string first = shown.substr(0, shown.find(";;"));
    const std::size_t open = first.rfind('('), close = first.rfind(')');
    ASSERT_TRUE(open != std::string::npos && close != std::string::npos) << first;
    const std::string patterns = " " + first.substr(open + 1, close - open - 1) + " ";
    EXPECT_NE(patterns.find(" *." + Upper_Text(ext) + " "), std::string::npos) << first;
  }
}

// "View File" writes a private copy and hands it to the desktop's opener (a stand-in program named
// as the opener records what it was given); a file whose type names a program is not opened.
TEST_P(Record_Images_Test, ViewFileOpensAPrivateCopyAndNeverAProgram) {
  const fs::path bin = dir_ / "bin";
  fs::create_directories(bin);
  const fs::path log = dir_ / "opened.txt";
  {
    std::ofstream script(bin / "xdg-open");
    script << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << log.string() << "'\n";
  }
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (bin.string() + ":" + old_path).c_str(), 1);

  Doc_Form* f = New_Doc_Form();
  ASSERT_NO_FATAL_FAILURE(Store_Doc(f, "Viewed"));
  Attach_Two(f);
  With_List(f, [&](TO_Images_data& list) {
    Click_Row_Button(*list.IMAGES_GRID, "VIEW_BTN", 2);
    return 2;
  });
  for (int i = 0; i < 100 && !fs::exists(log); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::string opened = Read_File(log);
  ASSERT_FALSE(opened.empty()) << "the opener was started";
  opened.pop_back();
  EXPECT_EQ(fs::path(opened).extension(), ".PDF");
  EXPECT_TRUE(In_Session_Temp_Folder(session_id(), opened)) << opened;
  EXPECT_EQ(Read_File(opened), pdf_);
  struct stat st {};
  ASSERT_EQ(::stat(opened.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // A file that says it is a program: refused with a message, nothing written or started.
  fs::remove(log);
  shown.clear();
  EXPECT_EQ(Open_Attachment(session_id(), "#!/bin/sh\n", "sh"), Err_Attachment_Not_Opened);
  EXPECT_EQ(Open_Attachment(session_id(), "MZ", "EXE"), Err_Attachment_Not_Opened);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(fs::exists(log));
  setenv("PATH", old_path.c_str(), 1);
}

// Where no program opens the attached file, "View File" says that no program to open its type is
// installed, in the list's language (its window captioned in it): with no desktop opener at all, and with one that answers that
// it knows no program for the file (its exit status 3).
TEST_P(Record_Images_Test, ViewFileSaysWhenNoProgramToOpenTheFileIsInstalled) {
  const fs::path bin = dir_ / "bin";
  fs::create_directories(bin);
  const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  Doc_Form* f = New_Doc_Form();
  ASSERT_NO_FATAL_FAILURE(Store_Doc(f, "Viewed"));
  Attach_Two(f);
  std::vector<std::string> captions;
  const auto view_pdf = [&](T_Language language) {
    shown.clear();
    With_List(f, [&](TO_Images_data& list) {
      list.Language(language);
      captions.push_back(list.caption());
      Click_Row_Button(*list.IMAGES_GRID, "VIEW_BTN", 2);
      return 2;
    });
    return shown.empty() ? std::string() : shown.back();
  };
  setenv("PATH", bin.string().c_str(), 1);
  const std::string without_opener = view_pdf(T_Language::LATIN);
  const std::string without_opener_ar = view_pdf(T_Language::ARABIC);
  {
    std::ofstream script(bin / "xdg-open");
    script << "#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n";
  }
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  setenv("PATH", (bin.string() + ":" + old_path).c_str(), 1);
  const std::string no_program = view_pdf(T_Language::LATIN);
  setenv("PATH", old_path.c_str(), 1);
  EXPECT_EQ(without_opener, "No program to open files of type PDF is installed on this computer");
  EXPECT_EQ(without_opener_ar, "لا يوجد برنامج مثبت على هذا الجهاز لفتح الملفات من النوع PDF");
  EXPECT_EQ(no_program, without_opener);
  // The list's window has its own caption in the form's language.
  EXPECT_EQ(captions, (std::vector<std::string>{"Images", "الصور والملفات", "Images"}));
}

// With the images kept as files: the rows carry the descriptions, the files their contents, named by
// the key in hexadecimal, so that the keys "A/1" and "A_1" have files of their own; the files are
// written once the record's save commits (a vetoed save writes none).
TEST_P(Record_Images_Test, KeptAsFilesEachKeyHasFilesOfItsOwn) {
  Main_Sys_Params().Images_to_Files(LOGIC_TRUE);
  ASSERT_EQ(Prepare_Dict_Image_Table(session_id()), 0);
  const std::string folder = Images_Folder(session_id(), "ZT_DOC");
  fs::remove_all(folder);
  auto image = [](const std::string& name, const std::string& bytes) {
    T_Record_Image i;
    i.Type = "TXT";
    i.LName = name;
    i.Bytes = bytes;
    return i;
  };
  const std::vector<T_Record_Image> slash = {image("first", "slash one"), image("second", "slash two")};
  const std::vector<T_Record_Image> underscore = {image("first", "underscore one"), image("second", "underscore two")};
  for (const auto& [key, list] : {std::pair{"A/1", &slash}, {"A_1", &underscore}}) {
    ASSERT_EQ(Write_Record_Images(session_id(), "GL", "ZT_DOC", key, *list), 0);
    ASSERT_EQ(Write_Record_Image_Files(session_id(), "ZT_DOC", key, *list), 0);
  }
  EXPECT_EQ(Read_File(folder + "IMG_001_ZT_DOC_X412F31_0002.TXT"), "slash two");
  EXPECT_EQ(Read_File(folder + "IMG_001_ZT_DOC_X415F31_0002.TXT"), "underscore two");
  for (const auto& [key, list] : {std::pair{"A/1", &slash}, {"A_1", &underscore}}) {
    std::vector<T_Record_Image> back;
    ASSERT_EQ(Read_Record_Images(session_id(), "ZT_DOC", key, back), 0);
    ASSERT_EQ(back.size(), 2u) << key;
    EXPECT_EQ(back[1].Bytes, (*list)[1].Bytes) << key;
    EXPECT_EQ(back[1].LName, "second");
  }
  // The rows hold no contents: they are in the files.
  O_Query q;
  ASSERT_EQ(Select_Rows(session_id(), "S_DICT_IMAGE_TBL", "A.DICT_VAL = \"A/1\"", q, false, false, "COUNTER", "A.*", {}), 0);
  const std::unique_ptr<O_Fld> blob = q.Fld_Get("DICT_IMAGE");
  EXPECT_TRUE(!blob || !blob->Value().Asstream() || blob->Value().Asstream()->Size() == 0);

  // Through the form: the picture's file appears once the save commits, and reports find it.
  Doc_Form* f = New_Doc_Form();
  ASSERT_NO_FATAL_FAILURE(Store_Doc(f, "Filed"));
  Attach_Two(f);
  const std::string file = folder + "IMG_001_ZT_DOC_X303030303031_0001.PNG";
  bool veto = true;
  f->F_ASv_Ev = [&](platform::Component*, T_Logic& ok) {
    if (veto) ok = LOGIC_FALSE;
  };
  f->Ctrl("ANAME")->AsText("Filed again");
  EXPECT_EQ(f->Do_Save(), OP_VETOED);
  EXPECT_FALSE(fs::exists(file)) << "a vetoed save writes no file";
  veto = false;
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Read_File(file), png_);
  EXPECT_EQ(Read_File(folder + "IMG_001_ZT_DOC_X303030303031_0002.PDF"), pdf_);
  T_Picture picture;
  ASSERT_EQ(Load_Record_File_Picture(session_id(), "ZT_DOC", "000001", 1, picture), 0);
  EXPECT_EQ(picture.width(), 60);
}

// Record files are written where the user cannot be tricked into writing elsewhere, and a file that
// cannot be written is not reported as saved:
// - a link planted at the next record file's name (pointing outside the data location) is replaced
//   by the file, and what it pointed to is untouched;
// - a record folder that cannot be written (here a plain file stands where the folder goes) refuses
//   the save with a message naming the file and the folder: no row is left without its contents,
//   nothing half-written stays behind;
// - a file larger than the setting Max_Attachment_MB is refused when loaded, naming it and the limit.
TEST_P(Record_Images_Test, FilesAreWrittenApartRefusedWhenUnwritableAndHeldToTheSizeLimit) {
  Main_Sys_Params().Images_to_Files(LOGIC_TRUE);
  ASSERT_EQ(Prepare_Dict_Image_Table(session_id()), 0);
  const std::string folder = Images_Folder(session_id(), "ZT_DOC");
  fs::remove_all(folder);
  fs::create_directories(folder);
  Doc_Form* f = New_Doc_Form();
  ASSERT_NO_FATAL_FAILURE(Store_Doc(f, "Linked"));

  const fs::path outside = dir_ / "outside.txt";
  std::ofstream(outside, std::ios::binary) << "precious";
  const std::string file = folder + "IMG_001_ZT_DOC_X303030303031_0001.PNG";
  fs::create_symlink(outside, file);
  Attach_Two(f);
  f->Ctrl("ANAME")->AsText("Linked again");
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Read_File(outside), "precious") << "the planted link is not written through";
  EXPECT_FALSE(fs::is_symlink(file));
  EXPECT_EQ(Read_File(file), png_);
  for (const auto& entry : fs::directory_iterator(folder))
    EXPECT_EQ(entry.path().extension().string() == ".part", false) << entry.path();

  // A second document whose record folder cannot be made.
  f->Do_Clear_Form(f);
  f->Header("Unwritable", "1001");
  f->lines->Add_Line("1001", 7);
  ASSERT_EQ(f->Do_Save(), 0);
  ASSERT_EQ(Load_Doc(f, "000002"), 0);
  const std::string images = Main_Sys_Params().Images_Path();
  Main_Sys_Params().Images_Path((dir_ / "blocked").string() + "/");
  fs::create_directories(dir_ / "blocked");
  std::ofstream(dir_ / "blocked" / "ZT_DOC") << "a file where the folder goes";
  Attach_Two(f);
  f->Ctrl("ANAME")->AsText("Unwritable again");
  shown.clear();
  EXPECT_EQ(f->Do_Save(), Err_Attachment_Not_Opened);
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("IMG_001_ZT_DOC_X303030303032_0001.PNG"), std::string::npos) << shown.back();
  EXPECT_NE(shown.back().find((dir_ / "blocked" / "ZT_DOC").string()), std::string::npos) << shown.back();
  EXPECT_TRUE(Rows("000002").empty()) << "no row without its file";
  Main_Sys_Params().Images_Path(images);

  // A file past the size limit is refused as it is loaded: the list stays without it.
  Main_Sys_Params().Max_Attachment_MB(1);
  const fs::path big = dir_ / "big.pdf";
  {
    std::ofstream out(big, std::ios::binary);
    out << "%PDF-1.4\n" << std::string(2 * 1024 * 1024, 'x');
  }
  shown.clear();
  std::size_t listed = 99;
  With_List(f, [&](TO_Images_data& list) {
    Load_In_Dialog(big);
    Click_Row_Button(*list.IMAGES_GRID, "IMAGE_BTN", 3);
    listed = list.Grid_Images().size();
    platform::simulate_click(Button(list, "Close_Btn"));
    return 2;
  });
  Main_Sys_Params().Max_Attachment_MB(50);
  EXPECT_EQ(listed, 2u);
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.front().find("big.pdf"), std::string::npos) << shown.front();
  EXPECT_NE(shown.front().find("1 MB"), std::string::npos) << shown.front();
}

// Stored record files are only ever the files themselves:
// - a link planted at a stored record file's name is not read through (its outside contents never
//   come back as the attachment, nor as the record's picture);
// - a record folder that is itself a link out of the images root neither receives new files (the
//   save is refused, naming the folder) nor serves the files there;
// - the service that writes a stream as a record file keeps the attachment size limit the form keeps.
TEST_P(Record_Images_Test, StoredFilesAreReadWithoutLinksAndNoRecordFolderLeadsOut) {
  Main_Sys_Params().Images_to_Files(LOGIC_TRUE);
  ASSERT_EQ(Prepare_Dict_Image_Table(session_id()), 0);
  const std::string folder = Images_Folder(session_id(), "ZT_DOC");
  fs::remove_all(folder);
  T_Record_Image note;
  note.Type = "TXT";
  note.LName = "note";
  note.Bytes = "mine";
  T_Record_Image picture_file = note;
  picture_file.Type = "PNG";
  picture_file.Bytes = png_;
  const std::vector<T_Record_Image> images = {note, picture_file};
  ASSERT_EQ(Write_Record_Images(session_id(), "GL", "ZT_DOC", "K1", images), 0);
  ASSERT_EQ(Write_Record_Image_Files(session_id(), "ZT_DOC", "K1", images), 0);
  ASSERT_EQ(Rows("K1").size(), 2u);

  // Links planted at both stored names, to outside files.
  const fs::path secret = dir_ / "secret.txt";
  std::ofstream(secret, std::ios::binary) << "outside contents";
  const std::string stored = Record_File_Name(session_id(), "ZT_DOC", "K1", 1, "TXT");
  const std::string stored_png = Record_File_Name(session_id(), "ZT_DOC", "K1", 2, "PNG");
  for (const auto& [name, target] : {std::pair{stored, secret}, {stored_png, dir_ / "photo.png"}}) {
    fs::remove(name);
    fs::create_symlink(target, name);
  }
  std::vector<std::string> blobs;
  ASSERT_EQ(Rows("K1", &blobs).size(), 2u);
  EXPECT_EQ(blobs[0], "") << "the link was read through";
  EXPECT_EQ(blobs[1], "");
  T_Picture picture;
  EXPECT_NE(Load_Record_File_Picture(session_id(), "ZT_DOC", "K1", 2, picture), 0);
  EXPECT_EQ(picture.width(), 0);
  T_Picture first;
  EXPECT_FALSE(Load_First_Record_Picture(session_id(), "ZT_DOC", "K1", first));

  // The record folder made a link out of the images root: nothing is written there, nothing read.
  const fs::path elsewhere = dir_ / "elsewhere";
  fs::create_directories(elsewhere);
  fs::remove_all(folder);
  fs::create_symlink(elsewhere, fs::path(folder).parent_path());
  std::ofstream(elsewhere / fs::path(stored).filename(), std::ios::binary) << "planted beside";
  shown.clear();
  EXPECT_EQ(Write_Record_Image_Files(session_id(), "ZT_DOC", "K1", images), Err_Attachment_Not_Opened);
  std::string arabic, latin;
  ASSERT_TRUE(take_session_error_detail(session_id(), Err_Attachment_Not_Opened, arabic, latin));
  EXPECT_NE(latin.find("leads out of the data location"), std::string::npos) << latin;
  EXPECT_NE(latin.find(fs::path(folder).parent_path().string()), std::string::npos) << latin;
  ASSERT_EQ(Rows("K1", &(blobs = {})).size(), 2u);
  EXPECT_EQ(blobs[0], "") << "a file in a folder out of the root was read";
  std::size_t in_elsewhere = 0;
  for (const auto& entry : fs::directory_iterator(elsewhere)) {
    (void)entry;
    ++in_elsewhere;
  }
  EXPECT_EQ(in_elsewhere, 1u) << "only the planted file is there";
  // Through the form: the save is refused, naming the folder, and leaves no row without its file.
  Doc_Form* f = New_Doc_Form();
  ASSERT_NO_FATAL_FAILURE(Store_Doc(f, "Led out"));
  Attach_Two(f);
  f->Ctrl("ANAME")->AsText("Led out again");
  shown.clear();
  EXPECT_EQ(f->Do_Save(), Err_Attachment_Not_Opened);
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("leads out of the data location"), std::string::npos) << shown.back();
  EXPECT_TRUE(Rows("000001").empty());
  fs::remove(fs::path(folder).parent_path());

  // The service holds any stream to the size limit; one within it is written.
  Main_Sys_Params().Max_Attachment_MB(1);
  T_Stream big;
  big.Set_Bytes(std::string(2 * 1024 * 1024, 'x'));
  big.file_ext("TXT");
  EXPECT_EQ(Save_Record_File(session_id(), "ZT_DOC", "K2", big, 1), Err_Attachment_Too_Large);
  EXPECT_FALSE(fs::exists(Record_File_Name(session_id(), "ZT_DOC", "K2", 1, "TXT")));
  T_Stream small;
  small.Set_Bytes("small");
  small.file_ext("TXT");
  EXPECT_EQ(Save_Record_File(session_id(), "ZT_DOC", "K2", small, 1), 0);
  EXPECT_EQ(Read_File(Record_File_Name(session_id(), "ZT_DOC", "K2", 1, "TXT")), "small");
  Main_Sys_Params().Max_Attachment_MB(50);
}

// A document form with a picture control beside its header.
class Pictured_Doc_Form : public Doc_Form {
 public:
  Pictured_Doc_Form(platform::Component* owner, std::string_view sid) : Doc_Form(owner, sid) {
    picture = new O_Image(this);
    picture->set_name("DOC_PICTURE");
    picture->ID("DOC_PICTURE");
    picture->set_parent(this);
    picture->Center(true);
    picture->set_bounds(client_width() - 110, 40, 100, 80);
  }
  O_Image* picture;
};

// The picture control follows the record on the form, the pictures kept in the table or as files:
// the first picture of the record's list shows once the list is accepted, and again whenever the
// record is brought back (the toolbar's First, Next, Previous); a record without a picture and a
// cleared form show none.
TEST_P(Record_Images_Test, APictureControlShowsTheLoadedRecordsFirstPicture) {
  for (const T_Logic as_files : {LOGIC_FALSE, LOGIC_TRUE}) {
    SCOPED_TRACE(as_files == LOGIC_TRUE ? "as files" : "in the table");
    Main_Sys_Params().Images_to_Files(as_files);
    ASSERT_EQ(Prepare_Dict_Image_Table(session_id()), 0);
    auto* f = Open_Form(new Pictured_Doc_Form(&platform::Application::instance(), session_id()));
    f->show();
    ASSERT_EQ(f->Record_Picture_Ctrl(), f->picture);
    // The pictured document, then a plain one after it.
    for (const char* name : {"Pictured", "Plain"}) {
      f->Do_Clear_Form(f);
      f->Header(name, "1001");
      f->lines->Add_Line("1001", 5);
      ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
    }
    // Their numbers: the last two stored.
    std::vector<std::string> docs;
    O_Query q;
    ASSERT_EQ(Select_Rows(session_id(), kHdr, "", q, false, false, "DOC_NO", "A.*", {}), 0);
    for (; q.not_eof(); q.Next()) docs.push_back(Trim_Text(q.AsText("DOC_NO")));
    ASSERT_GE(docs.size(), 2u);
    docs.erase(docs.begin(), docs.end() - 2);
    ASSERT_EQ(Load_Doc(f, docs[0]), 0);
    EXPECT_EQ(f->picture->Empty_Data(), LOGIC_TRUE);
    // A PDF first, the picture second: the control shows the first picture of the list.
    With_List(f, [&](TO_Images_data& list) {
      list.show();
      Load_In_Dialog(dir_ / "invoice.pdf");
      Click_Row_Button(*list.IMAGES_GRID, "IMAGE_BTN", 1);
      Load_In_Dialog(dir_ / "photo.png");
      Click_Row_Button(*list.IMAGES_GRID, "IMAGE_BTN", 2);
      platform::simulate_click(Button(list, "OK_Btn"));
      return list.modal_result();
    });
    ASSERT_EQ(f->picture->Empty_Data(), LOGIC_FALSE) << "shown once the list is accepted";
    f->Ctrl("ANAME")->AsText("Pictured, with its files");
    ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());

    const auto click = [&](const char* key) {
      O_Bar_Btn* b = f->Panel()->Button(key);
      ASSERT_NE(b, nullptr) << key;
      ASSERT_TRUE(b->visible() && b->enabled()) << key;
      platform::simulate_click(*b);
    };
    const auto shows = [&]() { return f->picture->Empty_Data() != LOGIC_TRUE; };
    click("SYS_BTN_CLEAR_FORM");
    EXPECT_FALSE(shows()) << "a cleared form";
    click("SYS_BTN_LAST");
    EXPECT_EQ(Trim_Text(f->Ctrl("DOC_NO")->AsText()), docs[1]);
    EXPECT_FALSE(shows()) << "a record without a picture";
    click("SYS_BTN_PREV");
    EXPECT_EQ(Trim_Text(f->Ctrl("DOC_NO")->AsText()), docs[0]);
    ASSERT_TRUE(shows()) << "the stored record's picture";
    EXPECT_EQ(f->picture->Picture().width(), 60);
    EXPECT_EQ(f->picture->Picture().height(), 40);
    Save_Png(*f, std::string("forms_record_picture_") + (as_files == LOGIC_TRUE ? "files" : "table"));
    click("SYS_BTN_NEXT");
    EXPECT_FALSE(shows());
    click("SYS_BTN_PREV");
    EXPECT_TRUE(shows());
    click("SYS_BTN_CLEAR_FORM");
    EXPECT_FALSE(shows());
    delete f;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, Record_Images_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
