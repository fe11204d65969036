/*
 * Assigns paths from the command line to the dialog's two fields: by position when there are two,
 * by FieldForFile's look at the extension when there is one.
 */
#include "operations/FilesFromShell.h"

#include "operations/SourceType.h"

namespace zendrik {

PathField FieldForFile(const std::string& path) {
  return IsConfigurationExtension(SourceExtension(path)) ? PathField::kSource
                                                         : PathField::kCoefficients;
}

namespace {

std::optional<std::string> Named(const std::string& argument) {
  if (argument.empty())
    return std::nullopt;
  return argument;
}

}  // namespace

std::optional<StartupPaths> StartupPathsFromArguments(const std::vector<std::string>& arguments) {
  StartupPaths paths;
  switch (arguments.size()) {
    // No arguments is a valid start with both fields unset, unlike too many, which give no
    // StartupPaths at all.
    case 0:
      return paths;
    case 1:
      if (FieldForFile(arguments[0]) == PathField::kSource)
        paths.source = Named(arguments[0]);
      else
        paths.coefficients = Named(arguments[0]);
      return paths;
    case kMaxStartupPaths:
      paths.source = Named(arguments[0]);
      paths.coefficients = Named(arguments[1]);
      return paths;
    default:
      return std::nullopt;
  }
}

}  // namespace zendrik
