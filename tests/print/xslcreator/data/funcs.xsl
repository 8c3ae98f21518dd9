<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<!-- Test stand-in of the template library: every named template a generated stylesheet
     calls, each writing its name and parameters as plain HTML. -->
<xsl:template name="header-gen"><xsl:param name="title"/><h1><xsl:value-of select="$title"/></h1></xsl:template>
<xsl:template name="generic-line"><xsl:param name="line"/><xsl:param name="style"/><p class="generic-line">[<xsl:value-of select="$line"/>|<xsl:value-of select="$style"/>]</p></xsl:template>
<xsl:template name="sublib-address"><p class="sublib-address"/></xsl:template>
<xsl:template name="vendor-address"><p class="vendor-address"/></xsl:template>
<xsl:template name="patron-address"><p class="patron-address"/></xsl:template>
<xsl:template name="transfer-address"><p class="transfer-address"/></xsl:template>
<xsl:template name="table-open"><hr class="table-open"/></xsl:template>
<xsl:template name="table-open-full"><hr class="table-open-full"/></xsl:template>
<xsl:template name="table-close"><hr class="table-close"/></xsl:template>
<xsl:template name="blank-line"><br class="blank-line"/></xsl:template>
<xsl:template name="horizontal-line"><hr class="horizontal-line"/></xsl:template>
<xsl:template name="bib-info-hdr"><p class="bib-info-hdr"/></xsl:template>
<xsl:template name="display-gen"><xsl:param name="label"/><xsl:param name="value"/><xsl:param name="display"/><xsl:param name="type"/><xsl:param name="style"/><p class="display-gen">[<xsl:value-of select="$label"/>|<xsl:value-of select="$value"/>|<xsl:value-of select="$display"/>|<xsl:value-of select="$type"/>|<xsl:value-of select="$style"/>]</p></xsl:template>
<xsl:template name="start-grid"><xsl:param name="grid-title"/><h2>[<xsl:value-of select="$grid-title"/>]</h2></xsl:template>
<xsl:template name="table-start-row"><hr class="row-start"/></xsl:template>
<xsl:template name="table-end-row"><hr class="row-end"/></xsl:template>
<xsl:template name="display-grid-gen"><xsl:param name="label"/><xsl:param name="value"/><xsl:param name="type"/><xsl:param name="header"/><xsl:param name="style"/><td>[<xsl:value-of select="$label"/>|<xsl:value-of select="$value"/>|<xsl:value-of select="$type"/>|<xsl:value-of select="$header"/>|<xsl:value-of select="$style"/>]</td></xsl:template>
<xsl:template name="table-split-open"><hr class="split-open"/></xsl:template>
<xsl:template name="table-split-right"><hr class="split-right"/></xsl:template>
<xsl:template name="table-split-close"><hr class="split-close"/></xsl:template>
<xsl:template name="display-gen-split"><xsl:param name="label"/><xsl:param name="value"/><xsl:param name="type"/><xsl:param name="style"/><xsl:param name="display"/><p class="split">[<xsl:value-of select="$label"/>|<xsl:value-of select="$value"/>|<xsl:value-of select="$type"/>|<xsl:value-of select="$style"/>|<xsl:value-of select="$display"/>]</p></xsl:template>
</xsl:stylesheet>
