// GIO does what the desktop does for "Open With": it reads the MIME associations and the desktop
// entries of the XDG folders, expands the entry's Exec line and starts the program as an argument
// vector. Only the type is asked for here, never the type of the file.

#include "app/TextProgram.h"

#include <gio/gio.h>

#include <memory>

namespace zendrik {

namespace {

constexpr char kPlainText[] = "text/plain";

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

}  // namespace

ViewResult OpenInTextProgram(const std::string& absolutePath) {
  // FALSE: any program will do; GIO gives it a path or a file: URI, as its Exec line asks.
  const GObjectPtr<GAppInfo> program(g_app_info_get_default_for_type(kPlainText, FALSE));
  if (!program)
    return {ViewOutcome::kNoTextProgram, {}};

  const GObjectPtr<GFile> file(g_file_new_for_path(absolutePath.c_str()));
  GList files = {file.get(), nullptr, nullptr};
  GError* error = nullptr;
  if (!g_app_info_launch(program.get(), &files, nullptr, &error)) {
    ViewResult result{ViewOutcome::kNotStarted, error ? error->message : "unknown reason"};
    g_clear_error(&error);
    return result;
  }
  return {ViewOutcome::kOpened, {}};
}

}  // namespace zendrik
