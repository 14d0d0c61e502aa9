#pragma once
// The schema check's questions asked of the user through the dialog
// service, as the windows ask them: a Yes/No box for validating, a warning
// and the open-file dialog for a missing schema, the download offer and the
// failure's box when the schema collection cannot be made.
#include "validation/SchemaCheckChoices.h"

namespace vx {

class SchemaCheckDialogs : public SchemaCheckChoices {
public:
    bool validateFile() override;
    std::optional<QString> locateSchema(const QString& missing) override;
    void collectionFailed(const QString& failure, bool componentMissing) override;

    // The filter of the open-file dialog: "*.XSD" only while the schema file
    // is asked for, empty otherwise.
    const QString& opFileFilter() const { return filter_; }

private:
    QString filter_;
};

} // namespace vx
