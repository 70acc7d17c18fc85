// The form-data text file: a form set to export what it saves writes, after each committed save, a
// text file of the record under forms_data/<dictionary>/<today>/; a save that rolled back writes none,
// and no typed key names another folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data_form_fixture.h"
#include "forms/form_data_file.h"
#include "foundation/dates.h"
#include "foundation/file_names.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

// Checks the text export of a form's record from two sides: what a save leaves on disk, and which
// path is built for a given key. The save test lists the session's forms_data tree before and
// after a refused save, while the key test only asks for names and saves nothing. Both build the
// expected dated folder themselves and compare it with the parent of the file path.
class Form_Data_File_Test : public Data_Form_Test {
 protected:
  std::vector<std::filesystem::path> Files() {
    std::vector<std::filesystem::path> out;
    const std::filesystem::path base = Path_With_Slash(get_session_path(session_id())) + "forms_data";
    std::error_code ec;
    // The directory iterator throws on a missing folder, so no export yet has to return an empty
    // list here.
    if (!std::filesystem::exists(base, ec)) return out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(base))
      if (e.is_regular_file()) out.push_back(e.path());
    return out;
  }
};

TEST_P(Form_Data_File_Test, ACommittedSaveIsExportedAndARolledBackOneIsNot) {
  Doc_Form* f = New_Doc_Form();
  f->f_save_astext = LOGIC_TRUE;
  f->Header("Exported \"text\"", "1001");
  f->lines->Add_Line("1001", 12.5);
  ASSERT_EQ(f->Do_Save(), 0);
  std::vector<std::filesystem::path> files = Files();
  // Must stop the test on failure, since files[0] is read next; it also relies on the session
  // folder holding no earlier exports.
  ASSERT_EQ(files.size(), 1u);
  const std::string folder = Path_With_Slash(get_session_path(session_id())) + "forms_data/ZT_DOC/" + Get_Today() + "/";
  EXPECT_EQ(files[0].parent_path().string() + "/", folder);
  // rfind with position 0 matches only at the start, so this is a prefix test; the rest of the
  // name varies.
  EXPECT_EQ(files[0].filename().string().rfind("[000001]-", 0), 0u) << files[0];
  std::ifstream in(files[0]);
  std::stringstream text;
  text << in.rdbuf();
  for (const char* expected : {"[MAIN]", "MODULE_ID=GL", "TABLE_INFO_NAME=ZT_DOC_HDR", "KEY_VALUE=000001", "[FORM_DATA]",
                               "DOC_NO=\"000001\"", "REF_ACC=\"1001\"", "[GRID]", "GRID_NAME=LINES", "[LINES_ROW]",
                               "ACC_ID=\"1001\"", "AMOUNT=12.5"})
    EXPECT_NE(text.str().find(expected), std::string::npos) << expected << "\n" << text.str();

  // A save its after-save event refuses rolls back: no file says it was saved.
  f->Do_Clear_Form(f);
  f->F_ASv_Ev = [](platform::Component*, T_Logic& go_on) { go_on = LOGIC_FALSE; };
  f->Header("Refused", "1002");
  f->lines->Add_Line("1002", 1);
  EXPECT_NE(f->Do_Save(), 0);
  // The one file is still that of the first save; a file from the refused save would make it 2.
  EXPECT_EQ(Files().size(), 1u);
}

TEST_P(Form_Data_File_Test, ATypedKeyNeverNamesAnotherFolder) {
  Doc_Form* f = New_Doc_Form();
  const std::string folder = Path_With_Slash(get_session_path(session_id())) + "forms_data/ZT_DOC/" + Get_Today() + "/";
  for (const char* key : {"A/1", "../../etc/x", "A_1"}) {
    f->Ctrl("DOC_NO")->AsText(key);
    const std::filesystem::path name = Form_Data_File_Name(*f);
    // A slash kept from "A/1" would end the path in a component starting at "1", and the parent
    // would no longer equal folder.
    EXPECT_EQ(name.parent_path().string() + "/", folder) << key;
    EXPECT_EQ(name.filename().string().find('/'), std::string::npos);
  }
  f->Ctrl("DOC_NO")->AsText("A/1");
  const std::string a = Form_Data_File_Name(*f);
  EXPECT_NE(a, Form_Data_File_Name(*f)) << "each file has its own unique id";
}

INSTANTIATE_TEST_SUITE_P(Engines, Form_Data_File_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
