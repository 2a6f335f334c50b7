# What differs between deployments of the client: cmake --preset release -DMG_MAIN_SERVER=wss://host/ws ...

set(MG_DEPLOYMENT_DEFINES "")
macro(mg_deployment name default help)
    set(MG_${name} "${default}" CACHE STRING "${help}")
    string(APPEND MG_DEPLOYMENT_DEFINES "#define MG_${name} R\"(${MG_${name}})\"\n")
endmacro()

mg_deployment(MAIN_SERVER "" "The main endpoint; without one the game plays on the local server")
mg_deployment(BACKUP_SERVER "" "The endpoint to try when the main one fails")
mg_deployment(DEVELOPMENT_SERVER "" "The endpoint that the developer tools switch to")
mg_deployment(DEVELOPER_LOGIN "" "The account that the developer tools log in with")
mg_deployment(DEVELOPER_PASSWORD "" "Its password; leave it empty in a build for players")
mg_deployment(ADS_APP_KEY "" "The advertising SDK's application key")
mg_deployment(ATTRIBUTION_API_KEY "" "The attribution SDK's key")
mg_deployment(SIGN_IN_APP_ID "" "The application's id at the sign-in service")
mg_deployment(STORE_PUBLIC_KEY "" "The store's public key, in Base64")
mg_deployment(PACKAGE_ID "com.quillfern.marrowgate" "The application's id in the store")
mg_deployment(STORE_LINK "market://details" "The store's deep link to a details page")
mg_deployment(STORE_PAGE "https://store.example/apps/details" "The same page on the web")

configure_file(${PROJECT_SOURCE_DIR}/src/app/deployment.hpp.in ${PROJECT_BINARY_DIR}/generated/app/deployment.hpp @ONLY)
