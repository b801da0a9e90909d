// The data-access unit: variants, fields, datasets, data sources and links, parameters.
#pragma once

#include "vcl/DataLink.h"
#include "vcl/DataSet.h"
#include "vcl/Fields.h"
#include "vcl/Params.h"
#include "vcl/Variant.h"
#include "vcl/drivers/Driver.h"
