/*
 * Turns result codes into Arabic and Latin texts, first from a list in memory and then, for codes
 * the list lacks, from the database through an installed loader. The full look-up runs from
 * `Get_Message_Texts` through `Lookup_Message_Texts` to `Load_Module_Message`, which files the
 * fetched row in the same list, and then the list is searched again. Three function-local statics
 * hold the shared state: the list, the loader and the codes known to be missing. Until a loader is
 * installed, a look-up goes no further than the list. The functions with `Catalog` in their name,
 * and `Get_Message_By_Lang`, never reach the database.
 */
#include "foundation/messages.h"

#include <limits>

#include "foundation/globals.h"

namespace zyl {

namespace {

// Row type of the built-in table. The rows are filled by position, so the order of the fields is
// part of the table: swapping the two text fields would swap the languages of every row.
struct Basic_Message {
  // Codes should appear once in the table. A second row with the same code would not add an entry;
  // its texts would replace those of the first when the table is filled in.
  T_Result id;
  // Both texts are turned into a `std::string_view` when the table is loaded, which needs a real C
  // string. A slot without text must therefore be "" and not a null pointer.
  const char* atext;
  const char* ltext;
};

// The built-in messages. Where a row carries its Latin text in the Arabic slot too, or leaves a
// slot empty, it does so on purpose: stored layouts and modules were built against these texts.
constexpr Basic_Message Basic_Messages[] = {
    {-1003, "هل أنت متأكد  ? ـ", "Are You Sure ?"},
    {-1005, "هذه النسخة قديمة تحتاج إلى تحديث ... ", "Old Version - Needs upgrade"},
    {-1010, "خطأ في اسم محرك المسار", "ERROR IN PATH DRIVE NAME"},
    {-1011, "Ext. Separator Not In Right Position", "Ext. Separator Not In Right Position"},
    {-1012, "Invalid Char. in The Path ", "Invalid Char. in The Path "},
    {-1020, "ERROR IN CREATE TABLE , DB NAME NOT EXIST", "ERROR IN CREATE TABLE , DB NAME NOT EXIST"},
    {-1021, "ERROR IN CREATE TABLE ,TABLE NAME NOT EXIST", "ERROR IN CREATE TABLE ,TABLE NAME NOT EXIST"},
    {-1022, "ERROR IN CREATE TABLE , TABLE TYPE NOT EXIST", "ERROR IN CREATE TABLE , TABLE TYPE NOT EXIST"},
    {-1023, "ERROR IN CREATE TABLE ,FIELDS NOT EXIST", "ERROR IN CREATE TABLE ,FIELDS NOT EXIST"},
    {-1025, "ERROR IN DROP TABLE ,DB NAME NOT EXIST", "ERROR IN DROP TABLE ,DB NAME NOT EXIST"},
    {-1026, "ERROR IN DROP TABLE,TABLE NAME NOT EXIST", "ERROR IN DROP TABLE,TABLE NAME NOT EXIST"},
    {-1027, "ERROR IN DROP TABLE , TABLE TYPE NOT EXIST", "ERROR IN DROP TABLE , TABLE TYPE NOT EXIST"},
    {-1028, "لا يمكن حذف جدول مفتوح", "CAN NOT DROP OPENED TABLE"},
    {-1030, "لا يمكن فتح جدول غير موجود", "CAN NOT OPEN NON EXIST TABLE"},
    {-1031, "لا يمكن فتح الملف", "CAN NOT OPEN TABLE"},
    {-1032, "لا يمكن إنشاء المستند", "CAN NOT CREATE DOC."},
    {-1035, "لا يمكن حذف السجل", "CAN NOT Delete Record"},
    {-1036, "CAN NOT Update Record", "CAN NOT Update Record"},
    {-1037, "CAN NOT Add Record", "CAN NOT Add Record"},
    {-1038, "السجل غير موجود", "Record does not exist"},
    {-1039, "موقع السجل غير صحيح", "Invalid Record Location"},
    {-1040, "CAN NOT DROP INDEX ,EXCLUSIVE REQUIRED", "CAN NOT DROP INDEX ,EXCLUSIVE REQUIRED"},
    {-1041, "CAN NOT CREATE EXISTING INDEX", "CAN NOT CREATE EXISTING INDEX"},
    {-1042, "CAN NOT DROP NON EXIST INDEX", "CAN NOT DROP NON EXIST INDEX"},
    {-1043, "الفهرس غير موجود", "INDEX NOT EXIST"},
    {-1044, "NO INDEX WITH PASSED FIELDS", "NO INDEX WITH PASSED FIELDS"},
    {-1045, "FILTER FIELDS ARE NOT DEFINED", "FILTER FIELDS ARE NOT DEFINED"},
    {-1046, "RELATION FIELDS ARE NOT EXIST", ""},
    {-1047, "فهرس العلاقة غير موجود", "RELATION INDEX IS NOT EXIST"},
    {-1050, "قاعدة البيانات غير مفتوحة", "DATABASE IS NOT OPENED"},
    {-1051, "لا يمكن فتح قاعدة البيانات", "Can Not Open DB"},
    {-1052, "لا يمكن اعتماد التغييرات في قاعدة البيانات", "Can Not Commit DB"},
    {-1053, "لا يمكن إغلاق قاعدة البيانات", "Can Not Close DB"},
    {-1054, "خطأ فى كتابة البيانات تم إلغاء العملية كاملة",
     "Cancelling database operations .. Rollback is done"},
    {-1056, "لا يمكن إنشاء قاعدة بيانات موجودة من قبل", "CAN NOT CREATE AN EXIST DATABASE"},
    {-1057, "خطأ فى قاعدة البيانات", "Database Error"},
    {-1058, "خطأ عند الكتابة فى قاعدة البيانات", "Database Write Error"},
    {-1059, "خطأ فى تنفيذ طلب من قاعدة البيانات", "SQL EXEC. Database Error"},
    {-1060, "الجدول غير موجود", "TABLE NOT FOUND"},
    {-1061, "لا يمكن إغلاق الجدول - الجدول غير مفتوح", "CAN NOT CLOSE TABLE - NOT OPENED"},
    {-1062, "لا يمكن إنشاء جدول موجود من قبل", "CAN NOT CREATE EXISTING TABLE"},
    {-1063, "لا يمكن حذف جدول غير موجود", "CAN NOT DROP NON EXIST TABLE"},
    {-1064, "قاعدة البيانات غير موجودة", "DATABASE IS NOT FOUND"},
    {-1065, "انقطع الاتصال بخادم قاعدة البيانات أثناء الحفظ .. لم يتم حفظ العملية",
     "The link to the database server was lost while saving .. The save was not committed"},
    {-1066, "انقطع الاتصال بخادم قاعدة البيانات أثناء الحفظ .. لا يعرف هل تم حفظ العملية , راجع البيانات قبل إعادة إدخالها",
     "The link to the database server was lost while saving .. Whether the save was committed is not known, look the data up before entering it again"},
    {-1070, "رمز النظام غير موجود", "MODULE ID IS NOT EXIST"},
    {-1071, "الشركة المجمعة هي نفسها الشركة الحالية", "Consolidated Company is Equal to Running Company"},
    {-1072, "الشركة غير موجودة", "Company does not exist"},
    {-1074, "كلمة السر مستخدمة سابقا", "password is used before"},
    {-1075, "أنتهت صلاحية كلمة السر", "password is expired"},
    {-1076, "طول كلمة السر غير مقبول ", "Invalid password length "},
    {-1077, "كلمة السر ليس فيها رموز وحروف وأرقام", "password has no letters and digits and special letters"},
    {-1078, "المستخدم موجود من قبل", "User is Exist"},
    {-1079, "المستخدم غير موجود", "User does not exist"},
    {-1080, "لا يمكن حذف مستخدم غير موجود", "CAN NOT DELETE NON EXIST USER"},
    {-1081, "لا يمكن حذف مجموعة غير موجودة", "CAN NOT DELETE NON EXIST GROUP"},
    {-1082, "خطأ ..... رقم المستخدم غير موجود ... من فضلك أعد المحاولة ",
     "Error ..... User Id Not Exist ... Please Try Again "},
    {-1083, " خطأ في التاريخ", " Date Error"},
    {-1084, "خطـأ .... كلمـة الســر غيـر صحيحـــة ... من فضلك أعـد المحـاولـة",
     "Error .... Password Is Not Correct ... Please Try Again"},
    {-1085, "خطأ في كلمة السر", "Password Error"},
    {-1086, "كلمة السر لا تطابق كلمة السر السابقة", "Password is not matched previous Password"},
    {-1088, "ليس للمستخدم سماحيات لهذا الإختيار", "User Has No Permission"},
    {-1089, "موقع البيانات غير صحيح", "Invalid location"},
    {-1090, "لا يمكن تحميل القائمة", "CAN NOT LOAD MENU"},
    {-1091, "لا يمكن فتح جدول القوائم", "CAN NOT OPEN MENU TABLE"},
    {-1092, "القائمة الأم غير موجودة", "MENU FATHER IS NOT EXIST"},
    {-1093, "النظام غير موجود لقراءة سماحيات القوائم", "MODULE IS NOT EXIST TO GET MENU PERMISSION"},
    {-1094, "القائمة ليس لها قوائم فرعية", "Menu has no sons"},
    {-1095, "لم يتم اختيار قائمة", "No Menu chosen"},
    {-1100, "لا يمكن فتح جداول الشاشة ... يجب إغلاق الشاشة",
     "Can Not Open Form Tables ... Form Should Be Closed"},
    {-1101, "الدخول مسموح لمشرف النظام فقط ", "Module Administrator Only Can Access "},
    {-1102, "لا تـوجـــد ســجلات بالملـــف ...... ", "No Records are exist............."},
    {-1103, "نهاية الملف ............ لا توجد سجلات أخرى ", "End Of File ............No More Records "},
    {-1104, " بداية الملف ......... لا توجد سجلات سابقة ", " End Of File .........No More Prev. Records "},
    {-1105, "هذا الرقم تجميعي .... يقبل الرقم التفصيلي فقط ",
     "ID Code Is Summary .... Accept Only Detailed ID "},
    {-1106, "هـذا الرقــم غيــر موجــود بالملف الرئيسى ربما لم يتم إدخـاله من قبل برجـاء التأكد",
     "Code Does Not Exist In Master File .... "},
    {-1107, "حقل رئيسي ليس به بيانات ...... ", "Important Field(s) are empty ...... Not Allowed ..!"},
    {-1108, "بيانات غير صحيحة في الحقل الحالي .......!", "Invalid Data in The Current Field .......!"},
    {-1109, "هذا الرقم موقوف .... لا يمكن استخدامه الآن.!.",
     "This Is ID Code Was Marked As Hold .... Can not use it Now.!."},
    {-1110, "البيان سرى....غير مسموح التعامل معه", "CODE IS SECURED .. CAN NOT BE ACCESSED"},
    {-1111, "الرقم الأب تفصيلي .... يقبل الأب التجميعي فقط",
     "Father of The Code Is Detailed .... Accept Only Summary Father"},
    {-1112, "اسم الحقل غير موجود ", "Field name does not exist "},
    {-1113, "هذا الرقم تم إدخاله من قبل ", "This Code is Exist In Table .... "},
    {-1114, "لا يمكن فتح جدول فترات العمل", "CAN NOT OPEN WORKING PERIODS TABLE"},
    {-1115, "تاريخ غير صحيح", "Invalid Date"},
    {-1116, "رقم غير صحيح", "Invalid Number"},
    {-1117, "لا يمكن توليد المفتاح", "Can not generate key"},
    {-1118, "حقل المفتاح فارغ", "Empty Key Control"},
    {-1120, "توجد حركات على هذا الرقم", "CODE HAS TRANSACTIONS"},
    {-1121, "لا يوجد بحث لهذا الحقل", "No Search for this control"},
    {-1122, "شاشة البحث غير موجودة", "Search Form does not exist"},
    {-1123, "الشاشة غير موجودة", "Form does not exist"},
    {-1124, "توجد بيانات على هذا الرقم .. ", "The Code has data .. "},
    {-1125, "تم ترحيل السجل", "Record was posted"},
    {-1126, "توجد حركات قبل هذا التاريخ", "There are trans. before date"},
    {-1127, "تم إغلاق السجل بمستوى الاعتماد", "Record was Closed by approval level"},
    {-1128, "السجل غير معتمد", "Record is not Approved"},
    {-1130, "غير مسموح بتكرار البيانات.....!", "Duplicated Data is not allowed.....!"},
    {-1140, "العمود الرئيسي ليس به بيانات ........! ", "Master Column Has No Data ........! "},
    {-1150, "الطول الكلي أكبر من طول الرقم", "TOTAL LENGTH IS MORE THAN ID CODE LENGTH"},
    {-1151, "غير مسموح بمستوى فارغ في الوسط ", "Empty Level in The Middle is not Allowed "},
    {-1152, "التاريخ لا يقع في فترة مفتوحة  ", " Date is out of open periods "},
    {-1153, " مسلسل المستند لا يتفق مع التاريخ ", " Document Serial does not match the Date "},
    {-1154, " رقم الفترة غير صحيح ", " Invalid Period No "},
    {-1160, "هذا البيان مستخدم بواسطة مستخدم آخر", "Object ID is used by another user"},
    {-1161, "السجل مغلق بواسطة جهة أخرى......!", "Record Is Closed.by Another Entity......!"},
    {-1162, "جدول البيانات مستخدم بواسطة مستخدم آخر", "The Data Table is used by another user"},
    {-1163, "بادئة النظام غير موجودة في الرقم", "System Prefix does not exist in the code"},
    {-1164, "هذا سجل خاص بالنظام  .......!", "This is a System Record  .......!"},
    {-1165, "تم إرسال السجل بواسطة خدمة الاتصالات ..... ", "Record Was Sent By Communication Service ..... "},
    {-1166, "تم إنشاء السجل بواسطة نظام آخر .......!", "Record Is Created By Another Module .......!"},
    {-1167, "تم إنشاء السجل بواسطة جهة أخرى .......!", "Record Is Created By Another Entity .......!"},
    {-1168, "الرقم موقوف", "Code is Held"},
    {-1169, "الرقم مستخدم", "Code is used"},
    {-1170, "هنـاك بعـض الحقـول الهـامة مازالت فـارغة ... ليمكـن الحفـظ الان",
     "Some Important Fields Are Empty .. Can not Save .. !"},
    {-1172, "الرقم التجميعي غير موجود", "Summary Code Does Not Exist"},
    {-1173, "جدول البيانات غير موجود", "DATA TABLE IS NOT EXIST"},
    {-1174, "غير مسموح بقيمة مفتاح فارغة", "EMPTY KEY VALUE IS NOT ALLOWED"},
    {-1175, "رقم الصفحة خارج النطاق", "Page Number Out Of Range"},
    {-1176, "تم تغيير السجل الحالي بواسطة مستخدم آخر", "Current Record is changed by another user"},
    {-1177, "خطأ في صيغة الرقم", "Error In Number Format"},
    {-1178, "طول الصيغة أكبر من العرض", "Format length is greater than the width"},
    {-1185, "التاريخ مغلق", "Date is Closed"},
    {-1186, "غير مسموح بالقيمة السالبة", "Negative Value Not Allowed"},
    {-1187, "هل تريد الطباعة ?", "Do you want to print ?"},
    {-1188, "الجدول به بيانات فارغة", "Grid has empty data"},
    {-1189, "لا يمكن تغيير البيانات", "Can Not Change The Data"},
    {-1190, "جاري العمل على قاعدة البيانات", "Database in progress"},
    {-1191, "لا يمكن حذف السطر", "Can not delete row"},
    {-1192, "تعريف جدول الشبكة غير موجود", "Grid table info does not exist"},
    {-1193, "تعريف الجدول غير موجود", "table info does not exist"},
    {-1194, "رقم السطر غير صحيح", "Invalid row No"},
    {-1211, "", ""},
    {-1212, "غير مسموح بالرقم التجميعي", "Summary Code is not Allowed"},
    {-1213, "السند ليس له قيمة", "Voucher has no value"},
    {-1214, "النسبة أكبر من 100", "Ratio more than 100"},
    {-1215, "يجب أن تكون القيمة أكبر من صفر", "Value must be more than Zero"},
    {-1216, "الدالة غير موجودة", "Function not Found"},
    {-1217, "يجب أن يكون الإدخال أرقاما", "Entry must be numbers"},
    {-1218, "يجب أن يكون تاريخ النهاية بعد تاريخ البداية", "To Date must be more than From Date"},
    {-1219, "البيانات المطلوبة غير مكتملة", "Required data is not complete"},
    {-1220, "لا يمكن أن يكون الحقل فارغا", "Field can not be empty"},
    {-1221, "يجب أن يكون تاريخ النهاية بعد تاريخ البداية", "To Date must be more than From Date"},
    {-1222, "يجب أن يكون الحقل الأخير أكبر من الحقل الأول", "To Field must be more than From Field"},
    {-1223, "سعر العملة غير صحيح", "Currency rate is incorrect"},
    {-1224, "الفترة أكبر من آخر فترة مفتوحة", "Period is greater than last open period"},
    {-1225, "البيانات غير موجودة", "Data does not exist"},
    {-1226, "لم يتم تعريف فترات", "No Periods Defined"},
    {-1229, "أول فترة مفتوحة مغلقة", "First Open Period is Closed"},
    {-1230, "المستوى أكبر من أكبر مستوى", "Level must not be more than max level"},
    {-1231, "الأقواس غير متوازنة", "Brackets are not balanced"},
    {-1232, "خطأ في استخدام AND - OR", "Error in AND - OR"},
    {-1233, "لم يتم تعريف بيانات إضافية", "No Additional data defined"},
    {-1234, "أقصى عرض 265", "Max width 265"},
    {-1235, "البيانات فارغة", "Data is empty"},
    {-1236, "غير مسموح باستخدام مصمم التقارير", "Report writer is not allowed"},
    {-1237, "لا توجد حقول في التقرير", "No fields in the report"},
    {-1238, "تم الحفظ من قبل", "Saved is done before"},
    {-1239, "لا توجد إعدادات تقرير محفوظة", "No Report config. saved"},
    {-1240, "برنامج Outlook غير مثبت", "Outlook is not installed"},
    {-1250, "المستخدم ليس مستخدما عاديا", "User is not a normal user"},
    {-1251, "رمز QR غير صحيح", "Invalid QR Code"},
    {-1280, "درجة سرية المستخدم عالية", "User Security is High"},
    {-1281, "لا يمكن للمستخدم اعتماد حركاته", "User Can not approve his Trans."},
    {-1300, "الحقل غير موجود في المعاملات", "Field does not exist in parameters"},
    {-1301, "خطأ في الخادم عند تنفيذ الدالة", "Server Error in Execute Function"},
    {-1400, "لا يمكن الاتصال بالخادم", "Can not Connect to server"},
    {-1500, "الرقم مستخدم", "ID is used"},
    {-1501, "العملة غير متطابقة", "Curr. is not matched"},
    {-2001, "تم حفظ البيان .", "Data is saved ."},
    {-2002, "تمت العملية بنجاح", "Operation Done Successfully"},
    {-2003, "لم تتم العملية بنجاح", "Operation Done Not Successfully"},
    {-2004, "هل أنت متأكد ؟", "Are you sure ?"},
    {-2005, "سيتم الخروج من النظام - أرجو إعادة تشغيل النظام",
     "The system will be closed- Re-Open the system"},
};

// Holds the loader in a function-local static, created at the first call, so it can be used or set
// while other globals are still being initialised. It starts as an empty function, which tests
// false and means that no database look-up is possible.
T_Module_Message_Loader& Loader() {
  static T_Module_Message_Loader loader;
  return loader;
}

// Codes the loader definitely did not find (or found filed under another code) since it was
// installed; asking again would give the same answer.
std::set<T_Result>& Misses() {
  // Two places add to this set: `Load_Module_Message` when the loader reports no row, and
  // `Lookup_Message_Texts` when a row came back but was filed under a different code. A failed
  // query is not added.
  static std::set<T_Result> misses;
  return misses;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// O_Message_Text_List

int O_Message_Text_List::Index_Of(std::int32_t id) const {
  // Plain scan from the front, so a look-up costs time in proportion to the size of the list. Each
  // item is dereferenced unchecked, which holds because `Add` refuses null entries.
  for (int i = 0; i < count(); ++i)
    if (f_items[static_cast<std::size_t>(i)]->Id == id) return i;
  // The -1 can be passed straight to `Get_Item`, which turns it into a null pointer.
  return -1;
}

// Takes over ownership of the entry and returns a plain pointer that the list still owns. A null
// entry is refused with a null result and leaves the list unchanged.
O_Message_Text* O_Message_Text_List::Add(std::unique_ptr<O_Message_Text> item) {
  if (!item) return nullptr;
  int index = Index_Of(item->Id);
  if (index >= 0) {
    // The assignment destroys the old entry, so a pointer obtained earlier for this id is no
    // longer valid. To change the texts and keep such pointers usable, go through `Add_Message`.
    f_items[static_cast<std::size_t>(index)] = std::move(item);
    return f_items[static_cast<std::size_t>(index)].get();
  }
  f_items.push_back(std::move(item));
  // The vector stores pointers to separately allocated entries. When it grows, only those pointers
  // move, so entries handed out earlier stay where they are.
  return f_items.back().get();
}

// Changes an existing entry in place, unlike `Add`, so its position and the pointers to it
// survive. For a new id it first appends an entry without texts and then fills it in the same way
// as an existing one.
O_Message_Text* O_Message_Text_List::Add_Message(std::int32_t id, std::string_view atext,
                                                 std::string_view ltext) {
  O_Message_Text* item = Get_Message_text(id);
  if (item == nullptr) item = Add(std::make_unique<O_Message_Text>(id));
  item->Text.Assign(atext, ltext);
  return item;
}

// The pointer is null for an unknown id, and the callers in this list test for that. It stays
// valid until the entry is replaced through `Add` or the list is cleared.
O_Message_Text* O_Message_Text_List::Get_Message_text(std::int32_t id) const {
  return Get_Item(Index_Of(id));
}

// Returns a string of its own, so the result survives later changes to the entry. An empty result
// does not prove that the id is unknown: -1211 is in the list with two empty texts.
std::string O_Message_Text_List::Get_AMessage(std::int32_t id) const {
  const O_Message_Text* item = Get_Message_text(id);
  return item != nullptr ? item->Text.AText() : std::string{};
}

// Works like `Get_AMessage` and has the same double meaning of an empty result. For example, -1046
// has an Arabic-slot text but an empty Latin one.
std::string O_Message_Text_List::Get_LMessage(std::int32_t id) const {
  const O_Message_Text* item = Get_Message_text(id);
  return item != nullptr ? item->Text.LText() : std::string{};
}

// Accepts any index: a negative one, or one equal to `count()` or above, gives null instead of
// reading outside the vector. `Get_Message_text` relies on this for ids that are not found.
O_Message_Text* O_Message_Text_List::Get_Item(int index) const {
  return index >= 0 && index < count() ? f_items[static_cast<std::size_t>(index)].get() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// The process-wide catalogue

namespace {

// Takes the list as a parameter because it runs while `Message_Catalog` is still initialising its
// statics. Calling `Message_Catalog()` from here would enter that initialisation a second time,
// which C++ does not allow.
void Fill_Basic_Messages(O_Message_Text_List& list) {
  // Goes through `Add_Message`, so a repeated run rewrites the texts of these codes in place and
  // leaves messages added under other codes alone.
  for (const Basic_Message& m : Basic_Messages) list.Add_Message(m.id, m.atext, m.ltext);
}

}  // namespace

O_Message_Text_List& Message_Catalog() {
  static O_Message_Text_List list;
  // The comma expression runs the fill and then yields true, which makes the fill part of
  // initialising a static and so happen once. It must stay below `list`, which has to exist before
  // it is filled.
  static const bool filled = (Fill_Basic_Messages(list), true);
  (void)filled;
  return list;
}

// If this is the first use of the catalogue, the call to `Message_Catalog` already fills it and
// the rows are then written a second time with the same texts, which changes nothing.
void Load_Basic_Messages() {
  Fill_Basic_Messages(Message_Catalog());
}

// Does not need to touch the remembered misses. `Lookup_Message_Texts` searches the list before it
// considers them, so a code added here is found even if it was recorded as missing before.
void Add_Sys_Message(T_Result id, std::string_view atext, std::string_view ltext) {
  Message_Catalog().Add_Message(id, atext, ltext);
}

// Reports whether an entry exists, not whether it has text. For -1211 it returns 0 and sets both
// strings to empty, whereas an unknown code returns -1 and leaves whatever the caller had in them.
T_Result Find_Catalog_Message(T_Result code, std::string& atext, std::string& ltext) {
  const O_Message_Text* item = Message_Catalog().Get_Message_text(code);
  if (item == nullptr) return -1;
  atext = item->Text.AText();
  ltext = item->Text.LText();
  return 0;
}

// Cannot trigger a query, so a module message that has not been fetched yet gives an empty string
// here. `Get_Message_AText` is the variant that goes on to the database.
std::string Get_Catalog_AText(T_Result code) {
  return Message_Catalog().Get_AMessage(code);
}

std::string Get_Catalog_LText(T_Result code) {
  return Message_Catalog().Get_LMessage(code);
}

// Despite the similar name it does not behave like `Get_Message_AText`: a code that is not in the
// list yet gives an empty string and is not fetched.
std::string Get_Message_By_Lang(bool latin, T_Result code) {
  return latin ? Get_Catalog_LText(code) : Get_Catalog_AText(code);
}

// ---------------------------------------------------------------------------------------------
// Module messages

void Set_Module_Message_Loader(T_Module_Message_Loader loader) {
  Loader() = std::move(loader);
  // The misses are answers of the previous loader. If they were kept, a code that the new loader
  // could find would still be refused without asking it.
  Misses().clear();
}

// Affects only codes recorded as missing. Texts already in the catalogue stay, and since the list
// is searched first, a code that was fetched once is not read from the table again.
void Forget_Message_Misses() {
  Misses().clear();
}

// Returns the statement in four pieces. The code is a number converted to digits, so it needs no
// quoting: -5012 gives "Where MESSAGE_ID=-5012". The condition uses MESSAGE_ID, while a found row
// is filed under a sum of two other columns, so the two codes can differ.
T_Strings Module_Message_Query(T_Result code) {
  return {"Select * ", "From &S_SYS_MESSAGE_TBL A", "Where MESSAGE_ID=" + std::to_string(code),
          "Order By MESSAGE_ID"};
}

T_Result Load_Module_Message(std::string_view session_id, T_Result code) {
  // The loader is tested first because calling an empty `std::function` throws. The second test is
  // what spares the database a repeated query for a code known to be missing.
  if (!Loader() || Misses().count(code) > 0) return -1106;
  // A fresh row for each call, with both numbers at 0 and both texts empty, so nothing from an
  // earlier fetch can be filed by mistake.
  T_Module_Message_Row row;
  switch (Loader()(session_id, code, row)) {
    case T_Module_Message_Answer::mmaFound:
      break;
    case T_Module_Message_Answer::mmaNoRow:
      // Recorded only for this answer, because the loader is sure there is no row. From now on the
      // check at the top returns before the loader is called.
      Misses().insert(code);
      return -1106;
    case T_Module_Message_Answer::mmaFailed:
      // Same result for the caller as a missing row, but nothing is recorded, so the next look-up
      // of this code asks the loader again and can succeed once the database answers.
      return -1106;
  }
  // One operand is widened before the addition because the sum of two 32-bit numbers may not fit
  // in 32 bits. With Offset -5000 and Module_Message_Id -12 the row is filed under -5012; an entry
  // that already has that code gets the row's texts.
  long long filed = static_cast<long long>(row.Offset) + row.Module_Message_Id;
  // A sum outside the result-code range can never be asked for; it is not filed.
  if (filed >= std::numeric_limits<T_Result>::min() && filed <= std::numeric_limits<T_Result>::max())
    Add_Sys_Message(static_cast<T_Result>(filed), row.AText, row.LText);
  // 0 means that the loader delivered a row, not that `code` is now in the catalogue. The row may
  // have been filed under another code or not at all, so the caller has to search the list again.
  return 0;
}

// Reads the current session id at each call, so a change of session takes effect with the next
// fetch.
T_Result Load_Current_Module_Message(T_Result code) {
  return Load_Module_Message(Current_Session_Id(), code);
}

// Asked for -5012 with an empty memory, it gets -1 from the list, has the row loaded, and finds it
// at the second search if the row's sum is -5012. If the sum is -5013, that entry is kept, but the
// asked code is recorded as missing and -1 is returned.
T_Result Lookup_Message_Texts(T_Result code, std::string& atext, std::string& ltext) {
  T_Result result = Find_Catalog_Message(code, atext, ltext);
  // Codes already in the list end here, so the built-in ones cause no query.
  if (result == 0) return 0;
  // Returns the -1 of the first search instead of the loader's -1106, so callers see one failure
  // value whatever the cause. The texts are still untouched at this point.
  if (Load_Current_Module_Message(code) != 0) return result;
  result = Find_Catalog_Message(code, atext, ltext);
  // The row was filed under another code: the asked code will not be found there next time either.
  if (result != 0) Misses().insert(code);
  return result;
}

T_Logic Get_Message_Texts(T_Result code, std::string& atext, std::string& ltext) {
  // The look-up leaves both strings alone when it fails, so without clearing them a caller that
  // reuses its strings would show the text of an earlier message.
  atext.clear();
  ltext.clear();
  // Converts between two conventions: the look-up reports success as the number 0, while this
  // function reports it as the character '1'. Comparing the result with 0 would be wrong in both
  // cases.
  return Lookup_Message_Texts(code, atext, ltext) == 0 ? '1' : '0';
}

// May run a database query on the first request for a code. The found flag can be ignored because
// both strings are empty after a failed look-up, which is then the result.
std::string Get_Message_AText(T_Result code) {
  std::string atext, ltext;
  Get_Message_Texts(code, atext, ltext);
  return atext;
}

// Fetches both languages and returns the second. As the row is kept in the catalogue, asking for
// the Arabic text of the same code afterwards needs no further query if it was filed under that
// code.
std::string Get_Message_LText(T_Result code) {
  std::string atext, ltext;
  Get_Message_Texts(code, atext, ltext);
  return ltext;
}

}  // namespace zyl
