# Builds the Windows installer (cmake -P, called by the windows-msi target)
# from the zip's folder: a per-user installation that needs no
# administrator, into the user's own programs folder
# (%LOCALAPPDATA%\Programs\Quorvane), with a Start-menu shortcut, the entry
# in Settings > Apps, and a major upgrade that replaces any other version.
# The same inputs give the same bytes: every GUID is derived from the name
# and version, the files carry the release date, and wixl runs at that time.
#
# Inputs: ROOT (the zip's folder, with README.txt, which the installed game
# does not get), MSI, NAME, TITLE, PUBLISHER, VERSION (major.minor as
# players see it), RELEASE_DATE, WORK (a scratch folder), WIXL, MSIBUILD,
# FAKETIME, WRESTOOL, and SIGN (as for the zip, or empty).
cmake_minimum_required(VERSION 3.25)

# Windows Installer compares versions as major.minor.build, each a number:
# the players' major.minor, say 2.05, becomes 2.5.0.
string(REGEX MATCH "^([0-9]+)\\.([0-9]+)$" ok "${VERSION}")
if(NOT ok)
    message(FATAL_ERROR "VERSION must be major.minor, not '${VERSION}'")
endif()
math(EXPR minor "${CMAKE_MATCH_2}")
set(product_version "${CMAKE_MATCH_1}.${minor}.0")

# One namespace for all: the upgrade code stays for every version, the
# product and package codes change with each.
set(ns 6f1c4a52-5e8e-4bbf-9d3a-2c7a0f5d9e41)
function(guid out what)
    string(UUID id NAMESPACE ${ns} NAME "${what}" TYPE SHA1 UPPER)
    set(${out} ${id} PARENT_SCOPE)
endfunction()
guid(upgrade_code "upgrade")
guid(product_code "product ${VERSION}")

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# The icon of the shortcut and of the Apps entry: the program's own icon
# group, every size of it.
execute_process(COMMAND ${WRESTOOL} -x -t 14 -n 1 -o ${WORK}/quorvane.ico ${ROOT}/quorvane.exe
                COMMAND_ERROR_IS_FATAL ANY)

# Each folder's files in one component, found by a value under the user's
# own key, as a per-user installation needs; the component removes its
# folder again.
set(key "Software\\${NAME}")
set(registry "")
set(components "")
set(component_refs "")
function(xml_escape out text)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(n 0)
# Writes the Directory element of ROOT/rel and all below it into out.
function(directory out rel dir_id indent)
    file(GLOB children LIST_DIRECTORIES true RELATIVE ${ROOT}/${rel} ${ROOT}/${rel}/*)
    list(SORT children)
    set(files "")
    set(subdirs "")
    foreach(child IN LISTS children)
        if(IS_DIRECTORY ${ROOT}/${rel}/${child})
            list(APPEND subdirs ${child})
        elseif(NOT (rel STREQUAL "." AND child STREQUAL "README.txt"))
            list(APPEND files ${child})
        endif()
    endforeach()
    set(body "")
    string(MAKE_C_IDENTIFIER "c_${rel}" component)
    guid(component_guid "component ${rel}")
    set(body "${body}${indent}  <Component Id=\"${component}\" Guid=\"${component_guid}\">\n")
    if(rel STREQUAL ".")
        set(value_name "Game")
    else()
        set(value_name "${rel}")
    endif()
    set(body "${body}${indent}    <RegistryValue Root=\"HKCU\" Key=\"${key}\" Name=\"${value_name}\" Type=\"integer\" Value=\"1\" KeyPath=\"yes\"/>\n")
    set(body "${body}${indent}    <RemoveFolder Id=\"rm_${component}\" On=\"uninstall\"/>\n")
    foreach(f IN LISTS files)
        string(MAKE_C_IDENTIFIER "f_${rel}/${f}" file_id)
        if(rel STREQUAL "." AND f STREQUAL "quorvane.exe")
            set(file_id quorvane.exe)
        endif()
        xml_escape(source "@ROOT@/${rel}/${f}")
        set(body "${body}${indent}    <File Id=\"${file_id}\" Name=\"${f}\" Source=\"${source}\"/>\n")
    endforeach()
    set(body "${body}${indent}  </Component>\n")
    set_property(GLOBAL APPEND PROPERTY msi_components ${component})
    foreach(d IN LISTS subdirs)
        if(rel STREQUAL ".")
            set(sub ${d})
        else()
            set(sub ${rel}/${d})
        endif()
        string(MAKE_C_IDENTIFIER "d_${sub}" sub_id)
        directory(child_xml ${sub} ${sub_id} "${indent}  ")
        set(body "${body}${child_xml}")
    endforeach()
    get_filename_component(dir_name "${rel}" NAME)
    if(rel STREQUAL ".")
        set(${out} "${body}" PARENT_SCOPE)
    else()
        set(${out} "${indent}<Directory Id=\"${dir_id}\" Name=\"${dir_name}\">\n${body}${indent}</Directory>\n"
            PARENT_SCOPE)
    endif()
endfunction()
directory(install_xml . INSTALLDIR "        ")
get_property(components GLOBAL PROPERTY msi_components)
set(refs "")
foreach(c IN LISTS components)
    set(refs "${refs}      <ComponentRef Id=\"${c}\"/>\n")
endforeach()
guid(shortcut_guid "component shortcut")
guid(programs_guid "component programs")

set(wxs
"<?xml version=\"1.0\" encoding=\"utf-8\"?>
<Wix xmlns=\"http://schemas.microsoft.com/wix/2006/wi\">
  <Product Id=\"${product_code}\" Name=\"${NAME}\" Language=\"1033\" Version=\"${product_version}\"
           Manufacturer=\"${PUBLISHER}\" UpgradeCode=\"${upgrade_code}\">
    <Package InstallerVersion=\"500\" Compressed=\"yes\" InstallScope=\"perUser\"
             Description=\"${NAME} ${VERSION}\" Manufacturer=\"${PUBLISHER}\"/>
    <MajorUpgrade DowngradeErrorMessage=\"A newer version of ${NAME} is already installed.\"/>
    <Media Id=\"1\" Cabinet=\"quorvane.cab\" EmbedCab=\"yes\"/>
    <Icon Id=\"quorvane.ico\" SourceFile=\"quorvane.ico\"/>
    <Property Id=\"ARPPRODUCTICON\" Value=\"quorvane.ico\"/>
    <Property Id=\"ARPSIZE\" Value=\"@ARPSIZE@\"/>
    <CustomAction Id=\"set_install_location\" Property=\"ARPINSTALLLOCATION\" Value=\"[INSTALLDIR]\" Execute=\"immediate\"/>
    <InstallExecuteSequence>
      <Custom Action=\"set_install_location\" After=\"CostFinalize\"/>
    </InstallExecuteSequence>
    <Property Id=\"ARPNOMODIFY\" Value=\"1\"/>
    <Property Id=\"ARPNOREPAIR\" Value=\"1\"/>
    <Property Id=\"ARPCOMMENTS\" Value=\"A drag race for up to four players at one computer\"/>
    <Directory Id=\"TARGETDIR\" Name=\"SourceDir\">
      <Directory Id=\"LocalAppDataFolder\">
        <Directory Id=\"UserPrograms\" Name=\"Programs\">
          <Component Id=\"c_programs\" Guid=\"${programs_guid}\">
            <RegistryValue Root=\"HKCU\" Key=\"${key}\" Name=\"Programs\" Type=\"integer\" Value=\"1\" KeyPath=\"yes\"/>
            <RemoveFolder Id=\"rm_programs\" On=\"uninstall\"/>
          </Component>
          <Directory Id=\"INSTALLDIR\" Name=\"${NAME}\">
${install_xml}          </Directory>
        </Directory>
      </Directory>
      <Directory Id=\"ProgramMenuFolder\">
        <Component Id=\"c_shortcut\" Guid=\"${shortcut_guid}\">
          <Shortcut Id=\"start_menu\" Name=\"${NAME}\" Description=\"${TITLE}\"
                    Target=\"[#quorvane.exe]\" WorkingDirectory=\"INSTALLDIR\"
                    Icon=\"quorvane.ico\" IconIndex=\"0\"/>
          <RegistryValue Root=\"HKCU\" Key=\"${key}\" Name=\"Shortcut\" Type=\"integer\" Value=\"1\" KeyPath=\"yes\"/>
        </Component>
      </Directory>
    </Directory>
    <Feature Id=\"game\" Level=\"1\" Title=\"${NAME}\">
      <ComponentRef Id=\"c_programs\"/>
      <ComponentRef Id=\"c_shortcut\"/>
${refs}    </Feature>
  </Product>
</Wix>
")

# wixl stamps the package with the time it runs: the release date's
# midnight, as the zip's entries. It also makes up a package code, which
# msibuild then sets to one derived from what the package holds.
set(hashes "")
file(GLOB_RECURSE payload ${ROOT}/*)
list(SORT payload)
foreach(f IN LISTS payload)
    file(SHA256 ${f} h)
    string(APPEND hashes " ${h}")
endforeach()
# What Settings > Apps shows as the size: the installed files, in kilobytes.
set(bytes 0)
foreach(f IN LISTS payload)
    if(NOT f STREQUAL "${ROOT}/README.txt")
        file(SIZE ${f} size)
        math(EXPR bytes "${bytes} + ${size}")
    endif()
endforeach()
math(EXPR kilobytes "(${bytes} + 1023) / 1024")
string(REPLACE "@ARPSIZE@" "${kilobytes}" wxs "${wxs}")
# The package code follows what the package holds, not where it was built.
string(SHA256 wxs_hash "${wxs}")
string(APPEND hashes " ${wxs_hash}")
# wixl takes only paths relative to the .wxs file.
file(RELATIVE_PATH root_from_work ${WORK} ${ROOT})
string(REPLACE "@ROOT@" "${root_from_work}" wxs "${wxs}")
file(WRITE ${WORK}/quorvane.wxs "${wxs}")
guid(package_code "package ${VERSION} ${hashes}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${FAKETIME} -f "${RELEASE_DATE} 00:00:00"
                        ${WIXL} -a x64 -o ${WORK}/unsigned.msi ${WORK}/quorvane.wxs
                RESULT_VARIABLE failed ERROR_VARIABLE errors)
if(failed)
    message(FATAL_ERROR "wixl failed:\n${errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${FAKETIME} -f "${RELEASE_DATE} 00:00:00"
                        ${MSIBUILD} ${WORK}/unsigned.msi -s "${NAME} ${VERSION}" "${PUBLISHER}"
                        "x64;1033" "{${package_code}}"
                COMMAND_ERROR_IS_FATAL ANY)

file(REMOVE ${MSI})
if(SIGN)
    string(REPLACE "|" ";" SIGN "${SIGN}")
    execute_process(COMMAND ${SIGN} ${WORK}/unsigned.msi ${MSI} COMMAND_ERROR_IS_FATAL ANY)
else()
    file(COPY_FILE ${WORK}/unsigned.msi ${MSI})
endif()
file(SIZE ${MSI} size)
math(EXPR mb "(${size} + 524288) / 1048576")
message(STATUS "${MSI}: ${size} bytes (${mb} MB)")
