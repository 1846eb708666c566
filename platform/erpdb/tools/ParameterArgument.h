#pragma once

#include "erpdb/Value.h"

#include <cli/Arguments.h>

#include <string>
#include <string_view>

namespace zorva::erpdb::cli {

using ::zorva::cli::UsageError;

// A statement parameter given on the command line as NAME=VALUE (a string) or typed:
// NAME:num=1.5, NAME:int=3, NAME:date=31/03/2024 (or with " 10:00" or " 10:00:00"),
// NAME:str=text, NAME:null. A leading colon on the name is allowed (":NAME=...").
struct ParameterArgument {
    std::string name;
    Value value;

    // Throws UsageError naming what is wrong.
    static ParameterArgument parse(std::string_view text);
};

}  // namespace zorva::erpdb::cli
