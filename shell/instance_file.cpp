#include "shell/instance_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "forms/record_locks.h"
#include "foundation/text.h"

namespace zyl {

namespace {

namespace fs = std::filesystem;

bool Is_Marker_Name(const std::string& name) {
  return name.size() > 2 && name[0] == 'T' && name[1] == '$';
}

// True when the descriptor and the path name the same file.
bool Same_File(int fd, const std::string& path) {
  struct stat a {
  }, b{};
  return fstat(fd, &a) == 0 && stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string& Marker_Name_Store() {
  static std::string name;
  return name;
}

}  // namespace

std::vector<std::string> Clear_Stale_Instance_Files(const std::string& folder) {
  std::vector<std::string> removed;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (!Is_Marker_Name(name) || !entry.is_regular_file(ec)) continue;
    const std::string path = entry.path().string();
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) continue;
    // Locked by nobody: its process is gone. Unlink under the lock, and only the file we locked.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && Same_File(fd, path) && unlink(path.c_str()) == 0)
      removed.push_back(name);
    close(fd);
  }
  return removed;
}

bool Instance_File_Live(const std::string& folder, std::string_view name) {
  const std::string path = (fs::path(folder) / std::string(name)).string();
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  const bool live = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);  // closing drops a lock this test itself took
  return live;
}

O_Instance_File::~O_Instance_File() {
  Close_And_Delete();
}

T_Result O_Instance_File::Create(const std::string& folder, std::string_view module_id) {
  Close_And_Delete();
  Clear_Stale_Instance_Files(folder);
  const std::string prefix = "T$" + Upper_Text(module_id);
  for (int n = 0; n < 100; ++n) {
    const std::string name = prefix + (n < 10 ? "0" : "") + std::to_string(n);
    const std::string path = (fs::path(folder) / name).string();
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;  // a live process holds it (the stale ones are gone)
      return static_cast<T_Result>(-errno);
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || !Same_File(fd, path)) {
      // Another start removed or replaced it between our create and our lock: try the next name.
      close(fd);
      continue;
    }
    f_fd = fd;
    f_name = name;
    f_path = path;
    Set_Instance_Marker_Name(name);
    return 0;
  }
  return -1;
}

void O_Instance_File::Close_And_Delete() {
  if (f_fd < 0) return;
  // Unlink while still holding the lock, so nobody else can be deleting a file of the same name.
  if (Same_File(f_fd, f_path)) unlink(f_path.c_str());
  close(f_fd);
  f_fd = -1;
  if (Marker_Name_Store() == f_name) Marker_Name_Store().clear();
  f_name.clear();
  f_path.clear();
}

const std::string& Instance_Marker_Name() {
  return Marker_Name_Store();
}

void Set_Instance_Marker_Name(std::string_view name) {
  Marker_Name_Store() = Upper_Text(name);
}

T_Result Start_Lock_Instance(O_Instance_File& file, std::string_view session_id, const std::string& folder,
                             std::string_view module_id) {
  Set_Lock_Instance_Services({[] { return Instance_Marker_Name(); },
                              [folder](std::string_view instance) { return Instance_File_Live(folder, instance); }});
  Clear_Stale_Locks(session_id);
  return file.Create(folder, module_id);
}

}  // namespace zyl
