#pragma once
// The field codec uses the processor's wider vector lanes where it has them. Turned off,
// it takes the paths of a processor without them, which give the same results; the
// codec's tests run both.
namespace vorla::requests::field_detail {
void AllowWiderLanes(bool allowed);
}
