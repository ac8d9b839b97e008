/*
 * Turns a parsed DefaultControls.xml into control records, and looks up the name of a class's
 * first image. Both start at available_CControls under root and find nothing when that path is
 * missing. The overloads that take a path read the file into a temporary ConfigDocument, report a
 * failed load through the Reporter, and then hand the document to the overloads that do the
 * walking, which report nothing themselves.
 */
#include "model/Catalogue.h"

#include "model/IntegerText.h"
#include "model/Names.h"

namespace kw {

namespace {

void ReadSettings(const TiXmlElement& settings, ControlRecord& record) {
    for (const TiXmlElement* s = settings.FirstChildElement(); s; s = s->NextSiblingElement()) {
        const TiXmlNode* first = s->FirstChild();
        // A setting that is empty or begins with something other than text, such as a comment,
        // keeps the value the record already has.
        if (!first || !first->ToText()) continue;
        const std::string& text = first->ValueStr();
        const std::string& name = s->ValueStr();
        if (name == "NumImages") record.NumImages = ParseLeadingInt(text);
        else if (name == "NumStacked") record.NumStacked = ParseLeadingInt(text);
        else if (name == "HasGUIImage") record.HasGUIImage = text == "true";
    }
}

std::unique_ptr<ControlRecord> ReadClass(const TiXmlElement& cls) {
    auto record = std::make_unique<ControlRecord>(cls.ValueStr());
    for (const TiXmlElement* part = cls.FirstChildElement(); part;
         part = part->NextSiblingElement()) {
        const std::string& name = part->ValueStr();
        if (name == "settings") {
            ReadSettings(*part, *record);
        } else if (name == "properties") {
            for (const TiXmlElement* p = part->FirstChildElement(); p; p = p->NextSiblingElement())
                record->AddProperty(p->ValueStr());
        } else if (name == "images") {
            for (const TiXmlElement* i = part->FirstChildElement(); i; i = i->NextSiblingElement())
                record->AddImage(i->ValueStr());
        }
    }
    return record;
}

bool ReadConfig(ConfigDocument& config, Reporter& reporter, const std::string& path) {
    if (config.LoadFile(path)) return true;
    reporter.Report(ConfigErrorMessage(config.ErrorDescription()), kCatalogueCaption);
    return false;
}

}  // namespace

void ReadCatalogue(const TiXmlDocument& doc, ControlCatalogue& catalogue) {
    // The handle passes a missing step along as null, so one check at the end covers the whole
    // path. Its constructor takes a non-const pointer; nothing here changes the document.
    const TiXmlElement* controls =
        TiXmlHandle(const_cast<TiXmlDocument*>(&doc)).FirstChild("root").FirstChild("available_CControls").ToElement();
    if (!controls) return;
    for (const TiXmlElement* cls = controls->FirstChildElement(); cls;
         cls = cls->NextSiblingElement())
        catalogue.Append(ReadClass(*cls));
}

void LoadCatalogue(ControlCatalogue& catalogue, Reporter& reporter, const std::string& path) {
    ConfigDocument config;
    // The walk goes on after a failed load too: the document is then empty or holds what was
    // parsed before the error, and classes found there are still appended.
    ReadConfig(config, reporter, path);
    ReadCatalogue(config.Document(), catalogue);
}

std::optional<std::string> FirstImageName(const TiXmlDocument& doc, std::string_view class_name) {
    // The view need not end in a zero byte, so it is copied into a string for TinyXML. Of several
    // classes with one name the first counts.
    const TiXmlNode* cls = TiXmlHandle(const_cast<TiXmlDocument*>(&doc))
                               .FirstChild("root")
                               .FirstChild("available_CControls")
                               .FirstChild(std::string(class_name).c_str())
                               .ToNode();
    if (!cls) return std::nullopt;
    const TiXmlNode* images = cls->FirstChild("images");
    if (!images) return std::nullopt;
    const TiXmlElement* first = images->FirstChildElement();
    if (!first) return std::nullopt;
    return CutName(first->ValueStr());
}

std::optional<std::string> FirstImageName(std::string_view class_name, Reporter& reporter,
                                          const std::string& path) {
    ConfigDocument config;
    ReadConfig(config, reporter, path);
    return FirstImageName(config.Document(), class_name);
}

}  // namespace kw
