// The files the Linux build writes for the design that the Windows scenario
// makes with the real program under Wine: one control of the given type at
// the given place, its picture inserted from IMAGE as Insert > Control does,
// no name typed, generated with the catalogue's templates.
//   kw_windows_reference CATALOGUE TYPE IMAGE X Y OUTPUT_PATH EDITOR_NAME
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <wx/image.h>
#include <wx/init.h>

#include "codegen/CodeGenerator.h"
#include "fileinput/ImageFiles.h"
#include "model/Catalogue.h"
#include "model/ControlImage.h"
#include "model/Picture.h"
#include "support/RecordingReporter.h"

int main(int argc, char** argv) {
    if (argc != 8) {
        std::cerr << "usage: " << argv[0] << " CATALOGUE TYPE IMAGE X Y OUTPUT_PATH EDITOR_NAME\n";
        return 2;
    }
    const std::string catalogue_path = argv[1], type_name = argv[2], image = argv[3];
    // As the program does at its start.
    wxInitializer wx;
    wxInitAllImageHandlers();
    kw::RecordingReporter reporter;
    kw::ControlCatalogue catalogue;
    kw::LoadCatalogue(catalogue, reporter, catalogue_path);
    const kw::ControlRecord* type = nullptr;
    for (const auto& entry : catalogue)
        if (!type && entry->class_name == type_name) type = entry.get();
    if (!type) {
        std::cerr << "the catalogue has no type " << type_name << "\n";
        return 1;
    }
    kw::ControlList placed;
    auto control = kw::ControlRecord::CopyOf(*type);
    kw::ControlRecord& knob = *control;
    placed.Append(std::move(control));
    // Only the picture's size reaches the files: it sizes the control.
    const auto decoded = kw::LoadImageFile(image, reporter);
    std::shared_ptr<const kw::Picture> picture;
    if (decoded->IsOk()) picture = std::make_shared<kw::Picture>(decoded->GetWidth(), decoded->GetHeight());
    kw::AttachImageFile(knob, kw::FirstImageName(type_name, reporter, catalogue_path), image, picture, true);
    knob.SetProperty("pos_x", argv[4]);
    knob.SetProperty("pos_y", argv[5]);
    std::vector<std::string> bitmap_names;
    kw::GenerateCode(placed, bitmap_names, argv[6], argv[7], reporter, catalogue_path);
    for (const kw::Failure& f : reporter.failures) std::cerr << f << "\n";
    return reporter.failures.empty() ? 0 : 1;
}
