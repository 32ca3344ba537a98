#include "news/NUV_FMDBDataBase.h"

#include "foundation/NUV_PublicMethod.h"

std::string NUV_FMDBDataBase::databasePath() { return NUV_PublicMethod::getDocumentPathWithFileName(kFileName); }
