// Pictures of dictionary values: read on every engine, the kind taken from the bytes, counter 0 as
// "0001", a missing row -1106, bytes that are no picture -1108, values (a quote included) bound, and
// every picture of a value deleted; the printer helpers on the PDF-file printer.

#include <gmock/gmock.h>

#include <filesystem>

#include "controls/pictures.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "platform/ui/graphics.h"
#include "platform/ui/printer.h"
#include "report_fixture.h"
#include "reporting/preprint/dict_images.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

class Dict_Images_Test : public test_reports::Report_Test {
 protected:
  void SetUp() override {
    Declare_Dict_Image_Table();
    Report_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The pictures' table lives in a database of its own when one is configured; this location has
    // none, so it is made beside the others, as an installation without one keeps it.
    O_Table_Info* table = Registered_Table_By_Name("S_DICT_IMAGE_TBL");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(Prepare_Table(session_id(), *table, *Get_Table_Schema("S_DICT_IMAGE_TBL")), 0);
  }
  T_Result Store(const std::string& value, int counter, const std::string& bytes, const std::string& type) {
    O_Flds record;
    record.Add_Text_Fld("DICT_ID", "ACC");
    record.Add_Text_Fld("DICT_VAL", value);
    std::string c = std::to_string(counter);
    record.Add_Text_Fld("COUNTER", std::string(4 - c.size(), '0') + c);
    O_Value picture(T_Data_Type::IS_IMAGE);
    T_Stream stream;
    stream.Set_Bytes(bytes);
    picture.Asstream(&stream);
    record.Add_Fld("DICT_IMAGE", picture);
    record.Add_Text_Fld("IMAGE_TYPE", type);
    return Add_Rec(session_id(), "GL", "S_DICT_IMAGE_TBL", record);
  }
};

TEST_P(Dict_Images_Test, PicturesOfAValue) {
  platform::Bitmap bmp(7, 5);
  bmp.fill(platform::clRed);
  const platform::Bytes b = bmp.save_to_bytes("BMP");
  const std::string bmp_bytes(b.begin(), b.end());
  ASSERT_EQ(Store("10'001", 1, bmp_bytes, "JPG"), 0);  // a BMP stored as "JPG"
  ASSERT_EQ(Store("10'001", 2, "not a picture", "PNG"), 0);
  ASSERT_EQ(Store("20-001", 1, bmp_bytes, "BMP"), 0);

  T_Picture picture;
  EXPECT_EQ(Load_Dict_Image(session_id(), "ACC", "10'001", picture, 0), 0);
  ASSERT_FALSE(picture.empty());
  EXPECT_EQ(picture.width(), 7);
  T_Picture bad;
  EXPECT_EQ(Load_Dict_Image(session_id(), "ACC", "10'001", bad, 2), Err_Invalid_Picture_Data);
  EXPECT_EQ(Load_Dict_Image(session_id(), "ACC", "10'001", bad, 3), -1106);
  EXPECT_EQ(Load_Dict_Image(session_id(), "ACC", "10' or '1'='1", bad, 1), -1106);
  EXPECT_EQ(Dict_Image_Exists(session_id(), "ACC", "10'001", 2), 0);

  EXPECT_EQ(Delete_Dict_Images(session_id(), "ACC", "10'001"), 0);
  EXPECT_EQ(Dict_Image_Exists(session_id(), "ACC", "10'001", 1), -1106);
  EXPECT_EQ(Dict_Image_Exists(session_id(), "ACC", "10'001", 2), -1106);
  EXPECT_EQ(Dict_Image_Exists(session_id(), "ACC", "20-001", 1), 0);
}

TEST_P(Dict_Images_Test, PrinterHelpers) {
  const std::string pdf = zyl::testing::Test_Output_Folder() + "/printer_helpers.pdf";
  auto printer = platform::Printer::to_pdf_file(pdf, 150);
  platform::Printer::set_current(printer.get());
  EXPECT_TRUE(Printers_Present());
  EXPECT_FALSE(Printer_Ready());
  ASSERT_TRUE(Printer_Begin_Doc());
  EXPECT_TRUE(Printer_Ready());
  // Beginning again aborts the running job first.
  ASSERT_TRUE(Printer_Begin_Doc());
  EXPECT_TRUE(printer->printing());
  Printer_End_Doc();
  EXPECT_FALSE(Printer_Ready());
  EXPECT_TRUE(std::filesystem::exists(pdf));
  // The PDF-file printer describes itself by its port; it is the only one of its name.
  std::string device, driver, port;
  Get_Printer_Device(device, driver, port);
  EXPECT_EQ(device, "FILE:");
  EXPECT_EQ(port, "FILE:");
  EXPECT_TRUE(Set_Printer_Device("FILE:", driver, port));
  EXPECT_FALSE(Set_Printer_Device("No such printer", "", ""));
  platform::Printer::set_current(nullptr);
}

}  // namespace
INSTANTIATE_TEST_SUITE_P(Engines, Dict_Images_Test, test_db::All_Engines(), test_db::Engine_Test_Name);
}  // namespace zyl::test::ZYL_TEST_FILE
