#include "app/sales_recorder.h"

#include "platform/scene/world.h"

SalesRecorder::SalesRecorder(World& world) : world_(world) { sales_.reserve(256); }
SalesRecorder::~SalesRecorder() = default;

void SalesRecorder::AfterFrame() {}
