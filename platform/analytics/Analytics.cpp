/*
 * Passes custom events to one process-wide service, held in a function-local static and created as
 * the default file writer when first needed.
 */
#include "platform/analytics/Analytics.h"

#include "platform/analytics/AnalyticsFileService.h"

namespace trilane {
namespace {

std::shared_ptr<AnalyticsService>& Installed() {
    static std::shared_ptr<AnalyticsService> service;
    return service;
}

}  // namespace

AnalyticsService& Analytics::service() {
    auto& s = Installed();
    // After SetService(null) the pointer is empty again, so the next use lands here.
    if (!s) s = std::make_shared<AnalyticsFileService>(k_DefaultFileName);
    return *s;
}

void Analytics::SetService(std::shared_ptr<AnalyticsService> service) { Installed() = std::move(service); }

void Analytics::CustomEvent(const std::string& name) { service().CustomEvent(name, nullptr); }

void Analytics::CustomEvent(const std::string& name, const AnalyticsFields& fields) {
    service().CustomEvent(name, &fields);
}

}  // namespace trilane
