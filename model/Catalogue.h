#pragma once
// The catalogue side of DefaultControls.xml: the control types a user can
// insert, and the name of a type's first image.
#include <optional>
#include <string>
#include <string_view>

#include "fileinput/ConfigDocument.h"
#include "fileinput/Reporter.h"
#include "model/ControlList.h"

namespace kw {

inline constexpr char kCatalogueCaption[] = "Please!  Not the glass figurine!";

// Appends one record per class element of available_CControls, in file order.
void LoadCatalogue(ControlCatalogue& catalogue, Reporter& reporter,
                   const std::string& path = kConfigFileName);
void ReadCatalogue(const TiXmlDocument& doc, ControlCatalogue& catalogue);

// Reads the file afresh; the catalogue in memory is not consulted.
std::optional<std::string> FirstImageName(std::string_view class_name, Reporter& reporter,
                                          const std::string& path = kConfigFileName);
std::optional<std::string> FirstImageName(const TiXmlDocument& doc, std::string_view class_name);

}  // namespace kw
