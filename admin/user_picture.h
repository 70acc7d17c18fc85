#pragma once

// A user's picture, kept as the pictures of dictionary values are: a row of S_DICT_IMAGE_TBL under the
// users' dictionary "S_USER", the user id and counter "0001" (the running company's), or, when the
// system's parameter keeps pictures as files, the file "IMG_" + company + "_S_USER_" + id + "_0001"
// with the extension of its kind in the images folder (controls/pictures.h). Only JPEG and PNG pictures
// are taken, judged by what the bytes decode to, never by a file name.

#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/enums.h"

namespace zyl {

inline constexpr std::string_view kUser_Picture_Dict = "S_USER";
inline constexpr T_Result NOT_A_USER_PICTURE = -1108;     // the bytes are no JPEG or PNG picture
inline constexpr T_Result PICTURE_FILE_NOT_WRITTEN = -1032;  // "CAN NOT CREATE DOC."

using T_Picture_Bytes = std::vector<std::uint8_t>;

// Whether the bytes decode to a JPEG or PNG picture.
bool Is_User_Picture(const T_Picture_Bytes& bytes);
// Makes the pictures' table where the pictures are kept in the database and it is still missing; a
// schema change, so outside any unit of work. 0 when pictures are kept as files.
T_Result Prepare_User_Pictures(std::string_view session_id);
// The stored picture's bytes: 0, or -1106 when the user has none (or the table is not made yet).
T_Result Load_User_Picture(std::string_view session_id, std::string_view user_id, T_Picture_Bytes& bytes);
// Replaces the user's picture; empty bytes remove it. -1108 for bytes that are no JPEG or PNG.
T_Result Save_User_Picture(std::string_view session_id, std::string_view user_id, const T_Picture_Bytes& bytes);
// Removes the user's picture (nothing to remove is no failure).
T_Result Delete_User_Picture(std::string_view session_id, std::string_view user_id);
// Whether the session keeps pictures as files (outside the database's units of work).
bool User_Pictures_As_Files(std::string_view session_id);

}  // namespace zyl
