/*
 * Turns the maker macros into the addresses the program shows, deriving the host from the site
 * address so the two agree.
 */
#include "app/maker_links.h"

#include <QUrl>

namespace maker_links {

QString site_url()
{
    return QStringLiteral(TAVRIN_MAKER_SITE);
}

QString site_host()
{
    return QUrl(site_url()).host();
}

QString contact_email()
{
    return QStringLiteral(TAVRIN_MAKER_EMAIL);
}

QString donation_url()
{
    return QStringLiteral("https://" TAVRIN_DONATION_HOST "/apps/?ref=donar");
}

} // namespace maker_links
