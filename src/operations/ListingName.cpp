#include "operations/ListingName.h"

#include "operations/Messages.h"

namespace zendrik {

std::optional<std::string> AskListingName(DialogServices& services,
                                          const std::string& initialName) {
  FileDialogRequest request;
  request.mode = FileDialogMode::kSave;
  request.filter = messages::kListingFilter;
  request.initialName = initialName;
  request.overwritePrompt = true;
  const auto chosen = services.ChooseFile(request);
  if (!chosen)
    return std::nullopt;

  // Any ".txt" in the name, even in a folder name, counts as the extension (case-sensitive).
  std::string listingPath = *chosen;
  if (listingPath.find(messages::kListingExtension) == std::string::npos) {
    listingPath += messages::kListingExtension;
    // The file dialog asked only about the name as chosen, not about the longer one.
    if (services.PathExists(listingPath) &&
        !services.AskYesNo(messages::ReplaceListing(listingPath))) {
      return std::nullopt;
    }
  }
  return listingPath;
}

}  // namespace zendrik
