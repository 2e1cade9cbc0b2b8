#pragma once

#include <QString>

// The maker's addresses, fixed when the program is built (CMake cache
// variables TAVRIN_MAKER_SITE, TAVRIN_MAKER_EMAIL, TAVRIN_DONATION_HOST).
namespace maker_links {

// The web site's root page, e.g. https://orvane.example.org
QString site_url();

// The web site's host name alone: no scheme, no trailing slash.
QString site_host();

// The bare contact address, without "mailto:".
QString contact_email();

// The donation page: path /apps/ with the query ref=donar on the donation host.
QString donation_url();

} // namespace maker_links
